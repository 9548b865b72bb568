#pragma once

#include <string_view>

namespace gallop::engine::inline app {

class App;

// What a platform layer implements for the app's main loop. The game never sees which one
// runs. Per frame the app calls BeginFrame (pump events into the app's input, report the
// real length of the last frame), Render (3D, then UI), RenderOverlay (after the OnGUI pass)
// and EndFrame (present, pace).
class Backend {
  public:
    virtual ~Backend() = default;

    virtual std::string_view Name() const = 0;
    // Called once when the app is constructed: report the screen, open devices.
    virtual void Attach(App& app) = 0;
    // Called once when the app is being destroyed, while everything it owns still exists:
    // close the devices that read the app's state (the sound device pulls the mixer).
    virtual void Detach(App& /*app*/) {}
    // Returns the real seconds since the previous frame began.
    virtual double BeginFrame(App& app) = 0;
    virtual void Render(App& app) = 0;
    // Draws the OnGUI overlay (App::GetGui) over the UI; headless backends draw nothing.
    virtual void RenderOverlay(App& /*app*/) {}
    virtual void EndFrame(App& app) = 0;
    // The window was closed or the platform asked the app to stop.
    virtual bool QuitRequested() const = 0;
};

}  // namespace gallop::engine::app
