// Lobby-update latency of the room service: W clients sit in the lobby watching the room list
// while R rooms go through a cycle of changes, each made by one of the room's four clients:
// created (listed, 1 player), joined twice (2, 3 players), filled (no longer listed), left by
// one (listed, 3 players), closed by the master (no longer listed), emptied. Every change is
// timed from the moment its request is sent to the moment each watcher has the matching
// update; the report gives p50/p99/max over every (change, watcher) pair and what never came.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_process.h"
#include "io_threads.h"
#include "latency_stats.h"
#include "ws_client.h"

namespace asio = boost::asio;
using gallop::bench::Clock;
using gallop::bench::NowMicros;
using gallop::bench::WsClient;
using nlohmann::json;

namespace {

// A cycle has nine steps with a pause before each, so at the default 50 ms a room needs at least
// 450 ms per cycle. Six of the steps change the list.
struct Settings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7350;
    int watchers = 100;
    int rooms = 50;
    int stepMs = 50;
    double durationS = 10.0;
    int threads = 2;
};

// Only builds the client with its greeting; nothing is sent until the owner calls Start.
std::shared_ptr<WsClient> Connect(asio::io_context& context, const Settings& settings,
                                  const std::string& nickname) {
    const json hello{
        {"op", "hello"}, {"protocol", 2}, {"version", "lobby-bench"}, {"nickname", nickname}};
    return std::make_shared<WsClient>(context, settings.host, settings.port, hello.dump());
}

// Hands on only the frames that are JSON objects.
WsClient::OnFrame JsonMessages(std::function<void(const json& message)> handler) {
    return [handler = std::move(handler)](std::string_view frame) {
        // Parsing without exceptions turns bad input into a discarded value, which is not an
        // object and is dropped here.
        const json message = json::parse(frame, nullptr, false);
        if (message.is_object()) {
            handler(message);
        }
    };
}

// What a watcher should see for one change: the player count of the listed room, or -1 when
// the room leaves the list.
struct Change {
    int listing = 0;
    // Zero marks a change made outside the measuring window: it is still logged so that watchers
    // stay in step, but not timed.
    std::int64_t sentUs = 0;
};

// The changes of one room, in the order they were made; written by the room's cycle, read
// by every watcher.
struct RoomLog {
    // The cycle and the watchers may run on different I/O threads.
    std::mutex mutex;
    // Only appended to, so the positions that watchers keep in next stay valid.
    std::vector<Change> changes;
};

// Counters and switches shared between main and the I/O threads: main sets churning and measuring,
// the callbacks raise the counters.
struct Totals {
    std::atomic<long> greeted{0};
    std::atomic<long> inLobby{0};
    std::atomic<long> failed{0};
    std::atomic<long> changes{0};    // changes made while measuring
    std::atomic<long> received{0};   // matching updates received for those
    std::atomic<long> unmatched{0};  // updates that matched no change
    std::atomic<bool> churning{false};
    std::atomic<bool> measuring{false};
};

// Filled by main before the watchers are built and not resized afterwards, so the vector itself is
// read without a lock. Held by pointer because a mutex cannot be moved.
std::vector<std::unique_ptr<RoomLog>> roomLogs;

// A lobby client that compares each room update with that room's log. Its callbacks capture a raw
// this, so main must keep it until the I/O threads have stopped.
class Watcher {
  public:
    Watcher(asio::io_context& context, const Settings& settings, Totals& totals, int index)
        : client(Connect(context, settings, fmt::format("w{}", index))),
          totals(totals),
          next(roomLogs.size(), 0) {}

    void Start() {
        client->Start(JsonMessages([this](const json& message) { OnMessage(message); }),
                      [this] { ++totals.failed; });
    }

    std::vector<std::int64_t> latencies;

  private:
    // The welcome triggers joinLobby. After that only incremental lists are matched: a full one is
    // a snapshot and answers to no single change.
    void OnMessage(const json& message) {
        const std::string op = message.value("op", "");
        if (op == "welcome") {
            ++totals.greeted;
            client->Write(json{{"op", "joinLobby"}}.dump());
        } else if (op == "joinedLobby") {
            ++totals.inLobby;
        } else if (op == "roomList" && !message.value("full", false)) {
            // One time for the whole frame, so later entries are not charged for the matching of
            // earlier ones.
            const std::int64_t now = NowMicros();
            for (const json& entry : message.value("rooms", json::array())) {
                Match(entry, now);
            }
        }
    }

    // Takes the first change from next[room] on with the same listing. With 1, 2, 3 logged and
    // next at 0, an update showing 3 matches the third entry and moves next to 3; the first two
    // are passed over for this watcher and, if they were timed, end up in the missing count.
    void Match(const json& entry, std::int64_t now) {
        const std::string name = entry.value("name", "");
        // Rooms with other names are not part of the run; lb-12 gives index 12.
        if (name.rfind("lb-", 0) != 0) {
            return;
        }
        const auto room = static_cast<std::size_t>(std::stoi(name.substr(3)));
        if (room >= roomLogs.size()) {
            return;
        }
        // An entry without a player count becomes 0, a listing that is not logged, and so counts
        // as unmatched.
        const int listing = entry.value("removed", false) ? -1 : entry.value("players", 0);
        RoomLog& log = *roomLogs[room];
        const std::lock_guard lock(log.mutex);
        for (std::size_t i = next[room]; i < log.changes.size(); ++i) {
            if (log.changes[i].listing == listing) {
                next[room] = i + 1;
                // Changes made before the window opened are not counted.
                if (log.changes[i].sentUs > 0) {
                    latencies.push_back(now - log.changes[i].sentUs);
                    ++totals.received;
                }
                return;
            }
        }
        ++totals.unmatched;
    }

    std::shared_ptr<WsClient> client;
    Totals& totals;
    std::vector<std::size_t> next;  // per room: the first change not yet seen
};

// Four clients taking one room through its cycle, one change at a time.
class RoomCycle {
  public:
    // All four seats share the timer's io_context, so the room's callbacks run one after another
    // on one thread, and step and waitingFor need no lock.
    RoomCycle(asio::io_context& context, const Settings& settings, Totals& totals, int room)
        : timer(context),
          settings(settings),
          totals(totals),
          room(room),
          name(fmt::format("lb-{}", room)) {
        for (int seat = 0; seat < 4; ++seat) {
            seats.push_back(Connect(context, settings, fmt::format("r{}-{}", room, seat)));
        }
    }

    void Start() {
        for (int seat = 0; seat < 4; ++seat) {
            seats[static_cast<std::size_t>(seat)]->Start(
                JsonMessages([this, seat](const json& message) { OnMessage(seat, message); }),
                [this] { ++totals.failed; });
        }
    }

  private:
    // Each step: who acts, what it sends, what the lobby should then show (0: nothing).
    struct Step {
        int seat;
        json request;
        int listing;
        // The op that the acting seat must receive before the cycle moves on.
        const char* confirmation;
    };

    // Rooms hold four, so the fourth join takes the room off the list and seat 3 leaving brings it
    // back with 3 players. Once seat 0 has closed it, the departures change nothing in the list.
    // Neighbouring listings differ, also across the wrap (1, 2, 3, -1, 3, -1, then 1), so two
    // changes in a row cannot be mistaken for each other.
    std::vector<Step> Steps() const {
        return {
            {0, json{{"op", "createRoom"}, {"name", name}, {"options", {{"maxPlayers", 4}}}}, 1,
             "joined"},
            {1, json{{"op", "joinRoom"}, {"name", name}}, 2, "joined"},
            {2, json{{"op", "joinRoom"}, {"name", name}}, 3, "joined"},
            {3, json{{"op", "joinRoom"}, {"name", name}}, -1, "joined"},
            {3, json{{"op", "leaveRoom"}}, 3, "left"},
            {0, json{{"op", "setRoomProps"}, {"open", false}}, -1, "roomProps"},
            {1, json{{"op", "leaveRoom"}}, 0, "left"},
            {2, json{{"op", "leaveRoom"}}, 0, "left"},
            {0, json{{"op", "leaveRoom"}}, 0, "left"},
        };
    }

    // Counts greetings until the four seats are ready, then acts as the gate between steps.
    void OnMessage(int seat, const json& message) {
        const std::string op = message.value("op", "");
        if (op == "welcome") {
            ++totals.greeted;
            if (++greeted == 4) {
                Wait();
            }
            return;
        }
        // What the other seats are told about a change lands here and is ignored. An error for the
        // acting seat leaves waitingFor set and no timer running, so the room stays at that step.
        if (waitingFor.empty() || seat != waitingSeat || op != waitingFor) {
            if (op == "error") {
                std::cerr << "room " << room << ": " << message.dump() << "\n";
            }
            return;
        }
        // Cleared first, so a repeat of the same op during the pause does not advance the cycle
        // twice.
        waitingFor.clear();
        step = (step + 1) % Steps().size();
        Wait();
    }

    // While churning is off this only rearms itself, which holds the room at its current step both
    // before the run and after it.
    void Wait() {
        timer.expires_after(std::chrono::milliseconds(settings.stepMs));
        timer.async_wait([this](boost::system::error_code e) {
            if (e) {
                return;
            }
            if (!totals.churning) {
                Wait();
                return;
            }
            Act();
        });
    }

    void Act() {
        // A copy, because the list returned by Steps() is gone after this line.
        const Step current = Steps()[step];
        if (current.listing != 0) {
            // Read once, so that the timestamp and the changes count agree.
            const bool counted = totals.measuring;
            RoomLog& log = *roomLogs[static_cast<std::size_t>(room)];
            const std::lock_guard lock(log.mutex);
            // Logged before the request goes out: a watcher on another thread could otherwise get
            // the update before its entry exists.
            log.changes.push_back(Change{current.listing, counted ? NowMicros() : 0});
            if (counted) {
                ++totals.changes;
            }
        }
        waitingSeat = current.seat;
        waitingFor = current.confirmation;
        seats[static_cast<std::size_t>(current.seat)]->Write(current.request.dump());
    }

    asio::steady_timer timer;
    const Settings& settings;
    Totals& totals;
    int room;
    std::string name;
    std::vector<std::shared_ptr<WsClient>> seats;
    int greeted = 0;
    std::size_t step = 0;
    int waitingSeat = -1;
    std::string waitingFor;
};

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"Room-service lobby-update latency"};
    app.add_option("--host", settings.host);
    app.add_option("--port", settings.port);
    app.add_option("--watchers", settings.watchers, "clients in the lobby")->capture_default_str();
    app.add_option("--rooms", settings.rooms, "rooms going through the cycle")
        ->capture_default_str();
    app.add_option("--step-ms", settings.stepMs, "pause between a room's changes")
        ->capture_default_str();
    app.add_option("--duration", settings.durationS, "seconds measured")->capture_default_str();
    app.add_option("--threads", settings.threads, "client I/O threads")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    gallop::bench::RaiseFileLimit();

    // Must come before the watchers, which size their next lists from it.
    for (int i = 0; i < settings.rooms; ++i) {
        roomLogs.push_back(std::make_unique<RoomLog>());
    }
    Totals totals;
    // Declared before the watchers and cycles so that it is destroyed after them; their sockets
    // and timers need the contexts.
    gallop::bench::IoThreads io(settings.threads);
    auto contextFor = [&](int i) -> asio::io_context& {
        return io.For(static_cast<std::size_t>(i));
    };
    std::vector<std::unique_ptr<Watcher>> watchers;
    for (int i = 0; i < settings.watchers; ++i) {
        watchers.push_back(std::make_unique<Watcher>(contextFor(i), settings, totals, i));
    }
    std::vector<std::unique_ptr<RoomCycle>> cycles;
    for (int i = 0; i < settings.rooms; ++i) {
        cycles.push_back(std::make_unique<RoomCycle>(contextFor(i), settings, totals, i));
    }
    io.Run();
    for (int i = 0; i < settings.watchers; ++i) {
        // Posted so that Start runs on the same thread as the client's later callbacks.
        asio::post(contextFor(i),
                   [&watcher = *watchers[static_cast<std::size_t>(i)]] { watcher.Start(); });
    }
    for (int i = 0; i < settings.rooms; ++i) {
        asio::post(contextFor(i),
                   [&cycle = *cycles[static_cast<std::size_t>(i)]] { cycle.Start(); });
    }
    // Each room has four clients: 100 watchers and 50 rooms make 300.
    const long clients = settings.watchers + 4L * settings.rooms;
    // Waits for both, since a watcher outside the lobby would miss updates that count as expected.
    // After a timeout the run still goes on.
    if (!gallop::bench::WaitFor(
            [&] { return totals.inLobby >= settings.watchers && totals.greeted >= clients; },
            std::chrono::seconds(60))) {
        std::cerr << "only " << totals.greeted << " of " << clients << " clients greeted, "
                  << totals.inLobby << " in the lobby\n";
    }
    totals.churning = true;
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up
    totals.measuring = true;
    const auto begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(settings.durationS));
    // Rooms keep changing during the two seconds that follow, but those changes are logged with
    // time 0 and not counted.
    totals.measuring = false;
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // the last updates land
    totals.churning = false;

    // The threads stop before the latencies are read, since watchers append to them without a
    // lock.
    io.Stop();
    gallop::bench::LatencyStats latencies;
    for (const auto& watcher : watchers) {
        latencies.Add(watcher->latencies);
    }
    latencies.Finish();
    // 200 changes seen by 100 watchers make 20000 expected updates.
    const long expected = totals.changes * settings.watchers;
    json report = {
        {"mode", "lobby"},
        {"watchers", settings.watchers},
        {"rooms", settings.rooms},
        {"stepMs", settings.stepMs},
        {"seconds", elapsed},
        {"changes", totals.changes.load()},
        {"changesPerSecond", static_cast<double>(totals.changes) / elapsed},
        {"updatesExpected", expected},
        {"updatesReceived", totals.received.load()},
        {"missing", std::max(0L, expected - totals.received.load())},
        {"unmatched", totals.unmatched.load()},
        {"p50Ms", latencies.PercentileMs(0.50)},
        {"p99Ms", latencies.PercentileMs(0.99)},
        {"maxMs", latencies.MaxMs()},
        {"failedConnections", totals.failed.load()},
    };
    std::cout << report.dump() << std::endl;
    return 0;
}
