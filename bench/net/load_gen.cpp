// Load generator for the room service: R rooms of 4 clients, each client sending a small
// event to the others every T ms. Reports delivered events per second, latency percentiles,
// loss and reordering, and the server's CPU and memory per connection (when it knows the
// server's process). --idle N opens N idle connections and reports the server's memory.
#include <fmt/format.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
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

namespace {

// Command-line options with their defaults. Clients hold this by reference, so main must keep it
// alive longer than they are.
struct Settings {
    std::string host = "127.0.0.1";
    std::uint16_t port = 7350;
    int rooms = 10;
    int intervalMs = 100;
    double durationS = 10.0;
    int threads = 2;
    int idle = 0;
    int serverPid = 0;
};

// Totals shared by the clients; latencies are kept per client and merged at the end.
struct Totals {
    // Events sent inside the measuring window; each should reach the three other seats of its
    // room.
    std::atomic<long> sent{0};
    std::atomic<long> delivered{0};
    // Events whose sequence number did not rise, over the whole run and not just the window.
    std::atomic<long> reordered{0};
    std::atomic<long> joined{0};
    std::atomic<long> greeted{0};
    std::atomic<long> failed{0};
    // Main raises sending first and measuring a second later; each event carries the measuring
    // state at the time it was sent.
    std::atomic<bool> sending{false};
    std::atomic<bool> measuring{false};
};

// One simulated player. Its handlers and timer run on a single io_context thread, so they need no
// lock among themselves; the counters in Totals are shared between threads and therefore atomic.
// After the greeting it enters its room and then ticks, while an idle client stops at the
// greeting.
class LoadClient : public std::enable_shared_from_this<LoadClient> {
  public:
    LoadClient(asio::io_context& context, const Settings& settings, Totals& totals, int room,
               int seat, bool idle)
        : client(std::make_shared<gallop::bench::WsClient>(
              context, settings.host, settings.port,
              fmt::format(R"({{"op":"hello","protocol":2,"version":"bench","nickname":"c{}-{}"}})",
                          room, seat))),
          timer(context),
          settings(settings),
          totals(totals),
          room(room),
          seat(seat),
          idle(idle),
          lastSeq(4, -1) {}

    // The connection calls back through the raw pointer: main keeps every client until the
    // I/O threads have stopped.
    void Start() {
        client->Start([this](std::string_view frame) { OnFrame(frame); }, [this] { Fail(); });
    }

    // Microseconds from send to receipt. Sender and receiver live in this same process, so both
    // ends read the same clock.
    std::vector<std::int64_t> latencies;

  private:
    void Fail() { ++totals.failed; }

    // Seat 0 creates the room and the rest join it by name. It is called again after a
    // ROOM_NOT_FOUND, so the seats may be greeted in whatever order.
    void JoinOrCreate() {
        if (seat == 0) {
            // Doubled braces are fmt's escape for literal ones.
            client->Write(fmt::format(
                R"({{"op":"createRoom","name":"lg-{}","options":{{"maxPlayers":4}}}})", room));
        } else {
            client->Write(fmt::format(R"({{"op":"joinRoom","name":"lg-{}"}})", room));
        }
    }

    void OnFrame(std::string_view frame) {
        // The event path is hot: read it by hand instead of building a JSON tree.
        if (frame.find(R"("op":"event")") != std::string_view::npos) {
            // Matches only compact JSON, without a space after the colon. The 11 added below is
            // the length of this search text and puts at on the first number.
            const auto content = frame.find(R"("content":[)");
            if (content == std::string_view::npos) {
                return;
            }
            // In the order Tick writes them: seat, sequence number, send time, counted flag.
            // [2,17,5000,1] is event 17 of seat 2, sent at 5000 and counted. An absent value stays
            // 0.
            long values[4] = {};
            std::size_t at = content + 11;
            for (long& value : values) {
                value = std::strtol(frame.data() + at, nullptr, 10);
                at = frame.find(',', at);
                if (at == std::string_view::npos) {
                    break;
                }
                ++at;
            }
            // The mask keeps the index within the four entries of lastSeq whatever the frame
            // holds.
            const auto sender = static_cast<std::size_t>(values[0]) & 3u;
            // After 5 and 7, a late 6 counts as reordered, and so does a second 7. The max below
            // keeps 7 as the mark, so the next 8 is in order. Starting from -1 lets sequence 0
            // pass.
            if (values[1] <= lastSeq[sender]) {
                ++totals.reordered;
            }
            lastSeq[sender] = std::max(lastSeq[sender], values[1]);
            // Counted by when it was sent, so events in flight at the window's end count.
            if (values[3] == 1) {
                ++totals.delivered;
                latencies.push_back(NowMicros() - values[2]);
            }
            return;
        }
        // With exceptions off, bad JSON gives a discarded value rather than a throw; op is then
        // empty and no branch is taken.
        const auto message = nlohmann::json::parse(frame, nullptr, false);
        const std::string op = message.is_object() ? message.value("op", "") : "";
        if (op == "welcome") {
            ++totals.greeted;
            if (!idle) {
                JoinOrCreate();
            }
        } else if (op == "joined") {
            ++totals.joined;
            Tick();
        } else if (op == "error" && message.value("name", "") == "ROOM_NOT_FOUND") {
            // The room's creator is not there yet.
            timer.expires_after(std::chrono::milliseconds(20));
            // The timer is free for this, because Tick uses it only once the client has joined.
            timer.async_wait([self = shared_from_this()](boost::system::error_code e) {
                if (!e) {
                    self->JoinOrCreate();
                }
            });
        }
    }

    // Rearms itself for the whole run, also while sending is off, so events begin at the first
    // tick after main raises the flag. The next wait is set after the write is queued, so the real
    // interval is slightly longer than intervalMs.
    void Tick() {
        timer.expires_after(std::chrono::milliseconds(settings.intervalMs));
        timer.async_wait([self = shared_from_this()](boost::system::error_code e) {
            if (e) {
                return;
            }
            if (self->totals.sending) {
                // Read once, so that the flag in the event and the sent count agree even if main
                // ends the window in between.
                const bool counted = self->totals.measuring;
                self->client->Write(fmt::format(
                    R"({{"op":"raiseEvent","code":1,"receivers":"others","content":[{},{},{},{}]}})",
                    self->seat, self->seq++, NowMicros(), counted ? 1 : 0));
                if (counted) {
                    ++self->totals.sent;
                }
            }
            self->Tick();
        });
    }

    std::shared_ptr<gallop::bench::WsClient> client;
    asio::steady_timer timer;
    const Settings& settings;
    Totals& totals;
    int room;
    int seat;
    bool idle;
    long seq = 0;
    std::vector<long> lastSeq;
};

// The CPU time is a total since the process started, so only the difference of two samples shows a
// load; the memory is the value at that moment.
struct ProcessSample {
    double cpuSeconds = 0;
    long rssKb = 0;
};

// Reads Linux's /proc. Without a pid, or when the files cannot be opened, the figures stay 0.
ProcessSample Sample(int pid) {
    ProcessSample sample;
    if (pid <= 0) {
        return sample;
    }
    std::ifstream stat(fmt::format("/proc/{}/stat", pid));
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold spaces or brackets, so the split starts
    // after the last one. The state, field 3 of the line, becomes fields[0]; user and system time,
    // fields 14 and 15, become fields[11] and fields[12].
    const auto close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream rest(text.substr(close + 2));
        std::string field;
        std::vector<std::string> fields;
        while (rest >> field) {
            fields.push_back(field);
        }
        if (fields.size() > 13) {
            const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
            // At 100 ticks a second, 300 user and 50 system ticks make 3.5 seconds.
            sample.cpuSeconds = (std::stod(fields[11]) + std::stod(fields[12])) / ticks;
        }
    }
    std::ifstream status(fmt::format("/proc/{}/status", pid));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // stol skips the padding and stops before the unit.
            sample.rssKb = std::stol(line.substr(6));
        }
    }
    return sample;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    CLI::App app{"Room-service load generator"};
    app.add_option("--host", settings.host);
    app.add_option("--port", settings.port);
    app.add_option("--rooms", settings.rooms, "rooms of 4 clients")->capture_default_str();
    app.add_option("--interval-ms", settings.intervalMs, "each client's event interval")
        ->capture_default_str();
    app.add_option("--duration", settings.durationS, "seconds measured")->capture_default_str();
    app.add_option("--threads", settings.threads, "client I/O threads")->capture_default_str();
    app.add_option("--idle", settings.idle, "open this many idle connections instead");
    app.add_option("--server-pid", settings.serverPid, "the server process, for CPU and memory");
    CLI11_PARSE(app, argc, argv);
    gallop::bench::RaiseFileLimit();

    Totals totals;
    // Declared after settings and totals but before the clients: handlers left in the contexts
    // refer to the first two, and the clients' timers need their context until they are destroyed.
    gallop::bench::IoThreads io(settings.threads);
    std::vector<std::shared_ptr<LoadClient>> clients;
    // Taken before the connections open, as the baseline for memory per connection.
    const ProcessSample before = Sample(settings.serverPid);
    const int count = settings.idle > 0 ? settings.idle : settings.rooms * 4;
    for (int i = 0; i < count; ++i) {
        // Four consecutive indexes share a room: client 6 is seat 2 of room 1.
        clients.push_back(std::make_shared<LoadClient>(io.For(static_cast<std::size_t>(i)),
                                                       settings, totals, i / 4, i % 4,
                                                       settings.idle > 0));
    }
    io.Run();
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // Posted so that Start runs on the client's own I/O thread, like its later callbacks.
        asio::post(io.For(i), [client = clients[i]] { client->Start(); });
        if (i % 200 == 199) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // gentle on the backlog
        }
    }
    nlohmann::json report = {{"clients", count}};
    if (settings.idle > 0) {
        // A client that fails to connect counts too, so failures do not hold the wait until its
        // timeout.
        const bool up = gallop::bench::WaitFor(
            [&] { return totals.greeted + totals.failed >= count; }, std::chrono::seconds(120));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const ProcessSample after = Sample(settings.serverPid);
        report["mode"] = "idle";
        report["greeted"] = totals.greeted.load();
        report["failed"] = totals.failed.load();
        report["complete"] = up;
        report["serverRssMb"] = static_cast<double>(after.rssKb) / 1024.0;
        // If the server grows from 20000 to 50000 kB with 1000 clients greeted, this gives 30. The
        // max avoids a division by zero when none was greeted.
        report["serverRssPerConnectionKb"] = static_cast<double>(after.rssKb - before.rssKb) /
                                             static_cast<double>(std::max<long>(1, totals.greeted));
    } else {
        // A timeout is reported but does not end the run, which goes on with the clients that
        // joined.
        if (!gallop::bench::WaitFor([&] { return totals.joined >= count; },
                                    std::chrono::seconds(120))) {
            std::cerr << "only " << totals.joined << " of " << count << " clients joined\n";
        }
        totals.sending = true;
        std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up
        const ProcessSample start = Sample(settings.serverPid);
        totals.measuring = true;
        const auto begin = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(settings.durationS));
        totals.measuring = false;
        // The sleep may overrun, so the rates use the time that really passed.
        const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
        // Sampled before the drain below, so that the CPU time belongs to the window alone.
        const ProcessSample end = Sample(settings.serverPid);
        totals.sending = false;
        std::this_thread::sleep_for(std::chrono::seconds(2));  // let the last events land
        gallop::bench::LatencyStats latencies;
        for (const auto& client : clients) {
            latencies.Add(client->latencies);
        }
        latencies.Finish();
        // In full rooms 100 events sent make 300 deliveries; 297 delivered is then a loss ratio of
        // 0.01.
        const long expected = totals.sent * 3;
        report["mode"] = "events";
        report["rooms"] = settings.rooms;
        report["intervalMs"] = settings.intervalMs;
        report["joined"] = totals.joined.load();
        report["seconds"] = elapsed;
        report["sent"] = totals.sent.load();
        report["delivered"] = totals.delivered.load();
        report["deliveredPerSecond"] = static_cast<double>(totals.delivered) / elapsed;
        report["p50Ms"] = latencies.PercentileMs(0.50);
        report["p99Ms"] = latencies.PercentileMs(0.99);
        report["maxMs"] = latencies.MaxMs();
        // Events sent in the window can land just after it; count only what is missing beyond.
        report["lossRatio"] = expected > 0
                                  ? std::max(0.0, 1.0 - static_cast<double>(totals.delivered) /
                                                            static_cast<double>(expected))
                                  : 0.0;
        report["reordered"] = totals.reordered.load();
        if (settings.serverPid > 0) {
            // CPU seconds per second of wall time: 15 used in a 10-second window is 1.5 cores.
            report["serverCpuCores"] = (end.cpuSeconds - start.cpuSeconds) / elapsed;
            report["serverRssMb"] = static_cast<double>(end.rssKb) / 1024.0;
            report["serverRssPerConnectionKb"] =
                static_cast<double>(end.rssKb - before.rssKb) / std::max(1, count);
        }
    }
    std::cout << report.dump() << std::endl;
    io.Stop();
    return 0;
}
