#pragma once

namespace gallop::net {

// Who gets a raised event: the others, everyone (the sender's own copy comes back in room
// order), or the room's master.
enum class ReceiverGroup { OTHERS, ALL, MASTER_CLIENT };

// Who runs a remote call: everyone (the sender at once) or only the others.
enum class RpcTarget { ALL, OTHERS };

}  // namespace gallop::net
