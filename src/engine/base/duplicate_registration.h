#pragma once

#include <stdexcept>
#include <string>

namespace gallop::engine::inline base {

// A template path, settings asset or scene registered a second time. Every name is registered
// once, by the manifest of the layer that provides it; a second registration is a fault in the
// program (two layers claiming one path, or a manifest installed twice), so it throws instead
// of silently replacing the first. The message names the kind, the name and both registrants.
class DuplicateRegistration : public std::logic_error {
  public:
    DuplicateRegistration(std::string kind, std::string name, std::string first, std::string second)
        : std::logic_error(kind + " '" + name + "' is registered twice: first by " +
                           Describe(first) + ", then by " + Describe(second)),
          kind(std::move(kind)),
          name(std::move(name)),
          first(std::move(first)),
          second(std::move(second)) {}

    const std::string& Kind() const { return kind; }
    const std::string& Name() const { return name; }
    const std::string& First() const { return first; }
    const std::string& Second() const { return second; }

  private:
    static std::string Describe(const std::string& registrant) {
        return registrant.empty() ? std::string("an unnamed caller") : "'" + registrant + "'";
    }

    std::string kind;
    std::string name;
    std::string first;
    std::string second;
};

}  // namespace gallop::engine::base
