#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "board/dice_abstract.h"
#include "core/random_source.h"
#include "engine/base/ref.h"

namespace gallop::engine {
inline namespace animation {
class Animator;
}
}  // namespace gallop::engine

namespace gallop::board {

// The die used in the game. It does not simulate a throw: each value has two authored roll
// states on the model's animator ("1a", "1b" … "6a", "6b") that end with that value on top,
// and rolling plays one of the two at random. The die reports to its listener once the
// state has played through, in the first LateUpdate where the normalised time exceeds 1.
class DiceSimulated : public DiceAbstract {
  public:
    static constexpr std::string_view LOG_TAG = "DiceSimulated";
    static constexpr int ROLL_LAYER = 0;
    // The shadow slides on the board just above its surface.
    static constexpr float SHADOW_HEIGHT = 0.002f;

    // A flat shadow kept under the model; the child named "Shadow" when the scene leaves it
    // unset.
    engine::Ref<engine::SceneObject> Shadow;
    // World height of the shadow; a board whose decals rise above SHADOW_HEIGHT sets it
    // higher, or they would cover the shadow.
    float ShadowHeight = SHADOW_HEIGHT;
    IDiceListener* DiceListener = nullptr;  // not owned

    // "{0}{1}": the value followed by "a" for letter 0 or "b" for letter 1.
    static std::string RollStateName(int value, int letter);

    // Starts a roll to the value (1..6) from any state, also during a roll. Another value is
    // refused and logged, leaving the die as it was.
    void RollNumber(int number);
    void RegisterListener(IDiceListener* listener) { DiceListener = listener; }
    bool IsStopped() const { return stopped; }
    // The model touched something: the first contact of a roll plays the landing sound.
    void OnGroundCollied();

    engine::Animator* ModelAnimator() const;
    // The letter draw; each die owns its source so the two dice draw independently.
    void SeedRandom(std::uint64_t seed) { random.Seed(seed); }

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

  private:
    void FollowShadow();

    engine::Ref<engine::Animator> modelAnimator;
    core::RandomSource random;
    bool stopped = true;
    // A roll asked for before the first frame must survive Start's reset.
    bool rolled = false;
};

}  // namespace gallop::board
