/*
 * Answers ad loads from a local catalogue instead of a remote service. RequestLoad settles the
 * whole answer on the caller's thread (a refusal, no fill or a creative's index, plus a delay) and
 * hands the server a job that only delivers it. The random engine, the rotation and the
 * configuration are therefore not touched from the server's thread. The ads it makes get a weak
 * reference back to the network, and both Initialize and RequestLoad see to it that a host exists
 * before they queue anything.
 */
#include "services/ads/house_ad_network.h"

#include <fmt/format.h>

#include "engine/app/time.h"
#include "services/ads/ad_constants.h"
#include "services/ads/ad_settings.h"
#include "services/ads/house_ad.h"
#include "services/ads/house_ad_creative.h"
#include "services/ads/house_ad_host.h"
#include "services/ads/house_banner_view.h"
#include "services/ads/house_interstitial_ad.h"
#include "services/ads/house_rewarded_ad.h"

namespace gallop::services::ads {

HouseAdNetwork::Options HouseAdNetwork::OptionsFrom(const AdSettings& settings) {
    Options options;
    options.FillRate = settings.HouseFillRate;
    options.LoadDelayMinSeconds = settings.HouseLoadDelayMinSeconds;
    options.LoadDelayMaxSeconds = settings.HouseLoadDelayMaxSeconds;
    options.CloseButtonDelaySeconds = settings.HouseCloseButtonDelaySeconds;
    options.RewardSeconds = settings.HouseRewardSeconds;
    options.ServesDesktop = settings.HouseServesDesktop;
    // The ids are map keys, so an id listed twice keeps the format written last: one string used
    // for a banner and for a reward ends up as REWARDED.
    for (const std::string* id :
         {&settings.AndroidBannerAdUnitIdMenu, &settings.IosBannerAdUnitIdMenu,
          &settings.AndroidBannerAdUnitIdGame, &settings.IosBannerAdUnitIdGame}) {
        options.AdUnits[*id] = AdFormat::BANNER;
    }
    for (const std::string* id :
         {&settings.AndroidInterstitialAdUnitIdMenu, &settings.IosInterstitialAdUnitIdMenu,
          &settings.AndroidInterstitialAdUnitIdGame, &settings.IosInterstitialAdUnitIdGame}) {
        options.AdUnits[*id] = AdFormat::INTERSTITIAL;
    }
    for (const std::string* id : {&settings.AndroidRewardAdUnitId, &settings.IosRewardAdUnitId}) {
        options.AdUnits[*id] = AdFormat::REWARDED;
    }
    return options;
}

HouseAdNetwork::HouseAdNetwork(Options options, std::uint32_t seed)
    : options(std::move(options)), random(seed) {
    // A fresh network starts its rotation anywhere, so launches do not all open alike.
    const std::size_t count = HouseAdCreative::Catalogue().size();
    // The modulo needs a catalogue that is not empty. With 5 creatives, a draw of 13 starts the
    // rotation at index 3.
    nextCreative = count > 0 ? random() % count : 0;
}

HouseAdNetwork::~HouseAdNetwork() = default;

// Takes effect from the next load decided: the rating limit is read when a request is made, so
// answers already waiting in the server keep their creative.
void HouseAdNetwork::SetRequestConfiguration(const RequestConfiguration& value) {
    configuration = value;
}

void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Host();
    const InitializationStatus status{
        std::string(NAME),
        fmt::format("{0} creatives, up to rating {1}", HouseAdCreative::Catalogue().size(),
                    MaxAdContentRatingName(configuration.MaxContentRating))};
    // Due at the current time, so the callback runs on the server's thread at the next Advance
    // that reaches it, not inside this call. The status is copied into the job and names the
    // rating limit as it stood when Initialize was called.
    server.Submit(engine::Time::UnscaledTime(), [onComplete = std::move(onComplete), status] {
        if (onComplete) {
            onComplete(status);
        }
    });
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBannerView(const std::string& adUnitId,
                                                             AdSize size, AdPosition position) {
    // weak_from_this is empty unless a shared_ptr owns the network, and a view made with an empty
    // reference joins no host and loads nothing.
    return std::make_unique<HouseBannerView>(weak_from_this(), adUnitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<HouseInterstitialAd>(weak_from_this(), adUnitId);
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_unique<HouseRewardedAd>(weak_from_this(), adUnitId);
}

HouseAdHost& HouseAdNetwork::Host() {
    // Callers may ask at any time: the remembered host is reused while the reference still yields
    // one, otherwise a new one is made and remembered.
    if (HouseAdHost* existing = host.Get()) {
        return *existing;
    }
    HouseAdHost& made = HouseAdHost::Create(weak_from_this());
    host = engine::Ref<HouseAdHost>(made);
    return made;
}

void HouseAdNetwork::RequestLoad(const std::shared_ptr<HouseAd>& ad) {
    const std::optional<std::uint64_t> request = ad->BeginLoad();
    // Without a request number no answer is decided, so a declined load neither moves the rotation
    // nor queues a job.
    if (!request) {
        return;
    }
    // The host moves the server's clock; without it no answer would ever come.
    Host();
    Answer answer = Decide(ad->Format(), ad->AdUnitId());
    const double due = engine::Time::UnscaledTime() + answer.delay;
    // The job shares ownership of the ad, so the ad stays alive until its answer is given or
    // dropped, even if its view goes first. The request number travels along to tell CompleteLoad
    // which load is being answered.
    server.Submit(due, [ad, number = *request, answer = std::move(answer)] {
        ad->CompleteLoad(number, answer.creative, answer.error);
    });
}

// An empty result means the unit may be served.
std::optional<AdError> HouseAdNetwork::Refusal(AdFormat format, const std::string& adUnitId) const {
    // Tested ahead of the map because this id belongs to no single format: with ServesDesktop on,
    // it passes for whichever format asks.
    if (adUnitId == AdConstants::AD_UNEXPECTED_PLATFORM) {
        if (options.ServesDesktop) {
            return std::nullopt;
        }
        return AdError{AdError::ErrorCode::INVALID_REQUEST,
                       "Ad unit unexpected_platform is not served on this platform"};
    }
    const auto found = options.AdUnits.find(adUnitId);
    if (found == options.AdUnits.end()) {
        return AdError{AdError::ErrorCode::INVALID_REQUEST,
                       fmt::format("Unknown ad unit id \"{0}\"", adUnitId)};
    }
    if (found->second != format) {
        return AdError{AdError::ErrorCode::INVALID_REQUEST,
                       fmt::format("Ad unit \"{0}\" serves {1} ads, not {2} ads", adUnitId,
                                   AdFormatName(found->second), AdFormatName(format))};
    }
    return std::nullopt;
}

// Goes round the catalogue at most once, moving the rotation past each creative it looks at,
// skipped ones included. With 4 creatives, nextCreative at 3 and creative 3 rated too high, it
// tries 3, then 0, returns 0 and leaves nextCreative at 1. If none is allowed, the full circle
// ends where it began.
std::optional<std::size_t> HouseAdNetwork::NextCreative() {
    const auto& catalogue = HouseAdCreative::Catalogue();
    for (std::size_t tried = 0; tried < catalogue.size(); ++tried) {
        const std::size_t index = nextCreative;
        nextCreative = (nextCreative + 1) % catalogue.size();
        if (catalogue[index].Rating <= configuration.MaxContentRating) {
            return index;
        }
    }
    return std::nullopt;
}

HouseAdNetwork::Answer HouseAdNetwork::Decide(AdFormat format, const std::string& adUnitId) {
    Answer answer;
    // The distribution requires a lower bound no greater than the upper one. Options of 0.8 to 0.2
    // become a fixed delay of 0.8.
    std::uniform_real_distribution<double> delay(
        options.LoadDelayMinSeconds,
        std::max(options.LoadDelayMinSeconds, options.LoadDelayMaxSeconds));
    if (std::optional<AdError> refused = Refusal(format, adUnitId)) {
        // A bad request is turned down quickly, but never inside the call.
        answer.error = std::move(*refused);
        answer.delay = options.LoadDelayMinSeconds;
        return answer;
    }
    // Drawn after the refusal check, so a refused request uses up no random numbers and leaves the
    // sequence for later loads unchanged.
    answer.delay = delay(random);
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    // The roll lies from 0 up to but not including 1, so a fill rate of 1 passes and a rate of 0
    // fails. The rotation moves only when the roll passes.
    if (roll(random) < options.FillRate) {
        answer.creative = NextCreative();
    }
    // Covers a failed roll as well as a catalogue with nothing inside the rating limit; the ad
    // sees the same error for both.
    if (!answer.creative) {
        answer.error = {AdError::ErrorCode::NO_FILL, "No fill"};
    }
    return answer;
}

}  // namespace gallop::services::ads
