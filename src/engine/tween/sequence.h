#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace gallop::engine::inline tween {

// A timeline of tweens, intervals and callbacks. Append places an item at the current end,
// Join at the start of the last item added, Insert at an absolute time. Items lock when the
// sequence starts: adding to a started sequence is refused (and logged). Nested tweens read
// their start values when the timeline reaches them; callbacks fire when it passes them.
class Sequence final : public Tween {
  public:
    Sequence();

    bool Append(std::shared_ptr<Tween> tween);
    bool Join(std::shared_ptr<Tween> tween);
    bool Insert(float time, std::shared_ptr<Tween> tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float time, std::function<void()> callback);

    std::size_t ItemCount() const { return items.size(); }

  protected:
    void Startup() override;
    void Apply(float eased, int run) override;

  private:
    struct Item {
        float start = 0.0f;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
        bool called = false;
    };

    bool CanAdd(const Tween* tween) const;
    bool Place(float start, std::shared_ptr<Tween> tween);
    void Recompute();

    std::vector<Item> items;
    float end = 0.0f;
    float lastStart = 0.0f;
    int appliedRun = -1;
};

}  // namespace gallop::engine::tween
