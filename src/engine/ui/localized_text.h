#pragma once

#include <string>
#include <string_view>

#include "engine/base/connection.h"
#include "engine/localisation/localizer.h"
#include "engine/scene/component.h"

namespace gallop::engine::ui {

// Shows a localisation term in the text on its object, with named parameters ({[NAME]} in
// the term's text). The text is resolved again whenever the language changes, the term
// changes, or a parameter's value changes, so a label set once stays right.
class LocalizedText : public Component {
  public:
    static constexpr std::string_view LOG_TAG = "LocalizedText";

    const std::string& Term() const { return term; }
    void SetTerm(std::string value);
    // Adds or replaces a parameter; re-resolves when the value changed.
    void SetParameter(std::string_view name, std::string value);
    // Empty when the parameter is not set.
    std::string GetParameter(std::string_view name) const;
    const Localizer::Parameters& Parameters() const { return parameters; }

    // Resolves the term now and writes it into the text.
    void Localize();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string term;
    Localizer::Parameters parameters;
    Connection languageConnection;
};

}  // namespace gallop::engine::ui
