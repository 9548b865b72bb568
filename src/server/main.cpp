/*
 * Runs the room service as a console program. The options start from the defaults in
 * ServerOptions, the command line overwrites them, and only then is the server built from them. It
 * must be listening before the address is printed and the signals are hooked up; Run then serves
 * until a signal leads to Stop. The exit status is 1 when listening fails and 0 once Run returns.
 */
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <boost/asio/signal_set.hpp>

#include "server/room_server.h"
#include "server/server_log.h"

using gallop::server::RoomServer;
using gallop::server::ServerOptions;

int main(int argc, char** argv) {
    ServerOptions options;
    auto& limits = options.limits;
    // The limits are chrono durations while these options are parsed as plain numbers, so each is
    // copied out here and back after parsing. Starting from the present value puts the default in
    // the help text and keeps it when the option is not given.
    long long idleMs = limits.idleTimeout.count();
    long long helloMs = limits.helloTimeout.count();
    long long heartbeatMs = limits.heartbeatTimeout.count();
    long long handshakeMs = limits.handshakeTimeout.count();
    long long closeMs = limits.closeTimeout.count();
    double graceSeconds = std::chrono::duration<double>(limits.rejoinGrace).count();
    bool quiet = false;

    CLI::App app{"gallop-server: the Gallop realtime room service"};
    app.add_option("--bind", options.bindAddress, "address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "port to listen on (0 picks one)")
        ->capture_default_str();
    app.add_option("--max-frame-bytes", limits.maxFrameBytes, "largest frame")
        ->capture_default_str();
    app.add_option("--max-json-depth", limits.maxJsonDepth, "deepest nesting in a frame")
        ->capture_default_str();
    app.add_option("--messages-per-second", limits.messagesPerSecond,
                   "sustained messages per connection")
        ->capture_default_str();
    app.add_option("--message-burst", limits.messageBurst, "burst above the sustained rate")
        ->capture_default_str();
    app.add_option("--abuse-strikes", limits.abuseStrikes, "bad messages forgiven before closing")
        ->capture_default_str();
    app.add_option("--abuse-strikes-per-second", limits.abuseStrikesPerSecond,
                   "how fast that allowance returns")
        ->capture_default_str();
    app.add_option("--max-properties", limits.maxProperties, "properties per player or room")
        ->capture_default_str();
    app.add_option("--max-property-key", limits.maxPropertyKeyLength, "longest property key")
        ->capture_default_str();
    app.add_option("--max-property-bytes", limits.maxPropertyValueBytes,
                   "largest property value (JSON bytes)")
        ->capture_default_str();
    app.add_option("--max-nickname", limits.maxNicknameLength, "longest nickname (characters)")
        ->capture_default_str();
    app.add_option("--max-room-name", limits.maxRoomNameLength, "longest room name (characters)")
        ->capture_default_str();
    app.add_option("--max-players-per-room", limits.maxPlayersPerRoom, "largest room")
        ->capture_default_str();
    app.add_option("--max-rooms", limits.maxRooms, "rooms per server")->capture_default_str();
    app.add_option("--max-connections", limits.maxConnections, "connections per server")
        ->capture_default_str();
    app.add_option("--max-queued-bytes", limits.maxQueuedBytes, "bytes queued for one slow reader")
        ->capture_default_str();
    app.add_option("--idle-timeout-ms", idleMs, "close a connection silent this long")
        ->capture_default_str();
    app.add_option("--hello-timeout-ms", helloMs, "close a connection that has not said hello")
        ->capture_default_str();
    app.add_option("--heartbeat-timeout-ms", heartbeatMs, "WebSocket ping timeout")
        ->capture_default_str();
    app.add_option("--handshake-timeout-ms", handshakeMs,
                   "close a connection whose WebSocket upgrade is not done")
        ->capture_default_str();
    app.add_option("--close-timeout-ms", closeMs, "wait this long for the peer's answer to a close")
        ->capture_default_str();
    // The range is checked during parsing, so the conversion to milliseconds below gets at most
    // 86400 * 1000 = 86400000.
    app.add_option("--rejoin-grace-seconds", graceSeconds,
                   "keep a dropped player's seat of a running match this long for its rejoin")
        ->check(CLI::Range(0.0, 86400.0))
        ->capture_default_str();
    // A standalone service sizes itself to the machine unless told otherwise.
    options.threads = 0;
    // The zero has to be set before this option is added, because capture_default_str reads the
    // variable at once for the help text.
    app.add_option("--threads", options.threads,
                   fmt::format("I/O threads; 0: half the cores, here {} (the core has a thread of "
                               "its own when there are several)",
                               gallop::server::RoomServer::DefaultThreads()))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed for room names (0: random)");
    app.add_flag("--quiet", quiet, "no log lines");
    // On a bad option or a request for help this macro prints the text and returns from main, so
    // no server has been created by then.
    CLI11_PARSE(app, argc, argv);

    // A new duration option needs its line here too; without it the value is parsed but the limit
    // keeps its default. All of this comes before the server is given the options.
    limits.idleTimeout = std::chrono::milliseconds(idleMs);
    limits.helloTimeout = std::chrono::milliseconds(helloMs);
    limits.heartbeatTimeout = std::chrono::milliseconds(heartbeatMs);
    limits.handshakeTimeout = std::chrono::milliseconds(handshakeMs);
    limits.closeTimeout = std::chrono::milliseconds(closeMs);
    // Rounds to the nearest millisecond where a plain cast would cut off: 1.5 gives 1500, and
    // 0.0006 gives 1 instead of 0.
    limits.rejoinGrace = std::chrono::milliseconds(std::llround(graceSeconds * 1000.0));
    // Set before the server is constructed, so that --quiet already holds while it starts.
    gallop::server::ServerLog::SetEnabled(!quiet);

    RoomServer server(options);
    try {
        server.Listen();
    } catch (const std::exception& error) {
        // Names the address that was asked for, since a failed Listen has no other to report.
        std::cerr << "gallop-server: cannot listen on " << options.bindAddress << ":"
                  << options.port << ": " << error.what() << "\n";
        return 1;
    }
    // Printed only once Listen has succeeded. std::endl flushes, so a program reading this through
    // a pipe gets the line while the server goes on running.
    std::cout << "listening on " << server.Address() << std::endl;

    // Uses the server's own context, so the handler runs as ordinary code on a thread serving that
    // context and not inside a raw signal handler, where very little may be called. Declared after
    // the server, the set is also destroyed before it, while the context still exists.
    boost::asio::signal_set signals(server.Context(), SIGINT, SIGTERM);
    signals.async_wait([&server](const boost::system::error_code& error, int signal) {
        // A cancelled wait also calls this handler, with an error and no signal, and must not be
        // taken for a request to stop.
        if (!error) {
            server.Stop(signal == SIGINT ? "interrupted" : "terminated");
        }
    });
    server.Run();
    return 0;
}
