// Load driver for the Colyseus relay room: R rooms x 4 clients, each sending a small message
// [seat, seq, sendTimeUs, counted] to the others every T ms, spread over worker processes.
// Measures as gallop-loadgen does: delivered events per second, latency from send to
// receipt on the monotonic clock (the same clock in every process), loss, reordering, and
// the server's CPU and RSS from /proc. Prints one JSON line.
"use strict";

const { fork } = require("node:child_process");
const fs = require("node:fs");

function nowUs() {
  return Number(process.hrtime.bigint() / 1000n);
}

function option(name, fallback) {
  const at = process.argv.indexOf(`--${name}`);
  return at >= 0 ? process.argv[at + 1] : fallback;
}

const settings = {
  port: Number(option("port", 2567)),
  rooms: Number(option("rooms", 10)),
  intervalMs: Number(option("interval-ms", 100)),
  duration: Number(option("duration", 8)),
  workers: Number(option("workers", 4)),
  serverPid: Number(option("server-pid", 0)),
};

if (process.env.RELAY_WORKER) {
  runWorker(JSON.parse(process.env.RELAY_WORKER));
} else {
  runMain().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

// ---- a worker: the clients of some rooms

async function runWorker({ port, intervalMs, rooms }) {
  const { Client } = require("colyseus.js");
  const state = { sending: false, measuring: false };
  const stats = { sent: 0, delivered: 0, reordered: 0, latencies: [] };
  const seats = [];

  async function openRoom() {
    const members = [];
    const host = await new Client(`ws://127.0.0.1:${port}`).create("relay");
    members.push(host);
    for (let seat = 1; seat < 4; ++seat) {
      members.push(await new Client(`ws://127.0.0.1:${port}`).joinById(host.roomId));
    }
    members.forEach((room, seat) => {
      const lastSeq = [-1, -1, -1, -1];
      room.onMessage("e", (message) => {
        const [sender, seq, sentUs, counted] = message;
        if (seq <= lastSeq[sender & 3]) {
          ++stats.reordered;
        }
        lastSeq[sender & 3] = Math.max(lastSeq[sender & 3], seq);
        if (counted === 1) {
          ++stats.delivered;
          stats.latencies.push(nowUs() - sentUs);
        }
      });
      seats.push({ room, seat, seq: 0 });
    });
  }

  // Rooms open a few at a time, as gallop-loadgen's clients connect.
  const queue = [...rooms];
  await Promise.all(
    Array.from({ length: 8 }, async () => {
      while (queue.length > 0) {
        queue.pop();
        await openRoom();
      }
    })
  );
  for (const entry of seats) {
    // Spread the clients' ticks over the interval.
    setTimeout(() => {
      setInterval(() => {
        if (!state.sending) {
          return;
        }
        const counted = state.measuring ? 1 : 0;
        entry.room.send("e", [entry.seat, entry.seq++, nowUs(), counted]);
        if (counted) {
          ++stats.sent;
        }
      }, intervalMs);
    }, Math.random() * intervalMs);
  }
  process.send({ type: "ready", clients: seats.length });
  process.on("message", (message) => {
    if (message === "send") {
      state.sending = true;
    } else if (message === "measure") {
      state.measuring = true;
    } else if (message === "stop-measuring") {
      state.measuring = false;
    } else if (message === "report") {
      state.sending = false;
      process.send({ type: "report", stats });
      setTimeout(() => process.exit(0), 100);
    }
  });
}

// ---- the main process: workers, timing and the report

function sample(pid) {
  if (!pid) {
    return { cpuSeconds: 0, rssKb: 0 };
  }
  const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const ticks = 100; // USER_HZ on Linux
  const cpuSeconds = (Number(fields[11]) + Number(fields[12])) / ticks;
  const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
  return { cpuSeconds, rssKb: rss ? Number(rss[1]) : 0 };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function runMain() {
  const before = sample(settings.serverPid);
  const workerCount = Math.max(1, Math.min(settings.workers, settings.rooms));
  const workers = [];
  for (let w = 0; w < workerCount; ++w) {
    const rooms = [];
    for (let r = w; r < settings.rooms; r += workerCount) {
      rooms.push(r);
    }
    const child = fork(__filename, [], {
      env: {
        ...process.env,
        RELAY_WORKER: JSON.stringify({ port: settings.port, intervalMs: settings.intervalMs, rooms }),
      },
    });
    workers.push({ child, ready: new Promise((resolve) => child.once("message", resolve)) });
  }
  const ready = await Promise.all(workers.map((w) => w.ready));
  const clients = ready.reduce((sum, message) => sum + message.clients, 0);
  const broadcast = (message) => workers.forEach((w) => w.child.send(message));

  broadcast("send");
  await sleep(1000); // warm-up
  const start = sample(settings.serverPid);
  const begin = process.hrtime.bigint();
  broadcast("measure");
  await sleep(settings.duration * 1000);
  broadcast("stop-measuring");
  const elapsed = Number(process.hrtime.bigint() - begin) / 1e9;
  const end = sample(settings.serverPid);
  await sleep(2000); // the last events land

  const reports = await Promise.all(
    workers.map(
      (w) =>
        new Promise((resolve) => {
          w.child.on("message", (message) => message.type === "report" && resolve(message.stats));
          w.child.send("report");
        })
    )
  );
  const latencies = reports.flatMap((r) => r.latencies).sort((a, b) => a - b);
  const sum = (key) => reports.reduce((total, r) => total + r[key], 0);
  const percentile = (p) =>
    latencies.length === 0 ? 0 : latencies[Math.floor(p * (latencies.length - 1))] / 1000;
  const sent = sum("sent");
  const delivered = sum("delivered");
  const expected = sent * 3;
  const report = {
    clients,
    mode: "events",
    rooms: settings.rooms,
    intervalMs: settings.intervalMs,
    seconds: elapsed,
    sent,
    delivered,
    deliveredPerSecond: delivered / elapsed,
    p50Ms: percentile(0.5),
    p99Ms: percentile(0.99),
    maxMs: latencies.length ? latencies[latencies.length - 1] / 1000 : 0,
    lossRatio: expected > 0 ? Math.max(0, 1 - delivered / expected) : 0,
    reordered: sum("reordered"),
  };
  if (settings.serverPid) {
    report.serverCpuCores = (end.cpuSeconds - start.cpuSeconds) / elapsed;
    report.serverRssMb = end.rssKb / 1024;
    report.serverRssPerConnectionKb = (end.rssKb - before.rssKb) / Math.max(1, clients);
  }
  console.log(JSON.stringify(report));
}
