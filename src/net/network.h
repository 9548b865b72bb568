#pragma once

namespace gallop::net {

class RoomClient;

// Static facade: the room-service client of the current app, created on first use and
// owned by the app's shared state, so each simulated device has its own.
class Network {
  public:
    static constexpr const char* SHARED_STATE_NAME = "RoomClient";

    static RoomClient& Client();
};

}  // namespace gallop::net
