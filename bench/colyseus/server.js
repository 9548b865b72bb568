// A relay room on Colyseus 0.16: every message a client sends goes to the other clients of
// its room, encoded once for all of them. Listens on loopback; prints one line when ready.
"use strict";

const { Server, Room } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");

class Relay extends Room {
  onCreate() {
    this.maxClients = 4;
    this.onMessage("e", (client, message) => {
      this.broadcast("e", message, { except: client });
    });
  }
}

// Port 0 picks a free one; the line printed names the port.
const port = Number(process.argv[2] || 2567);
const transport = new WebSocketTransport();
const server = new Server({ transport, greet: false });
server.define("relay", Relay);
server.listen(port, "127.0.0.1").then(() => {
  console.log(`listening on ws://127.0.0.1:${transport.server.address().port}/`);
});
// Colyseus shuts down gracefully on SIGINT and SIGTERM by itself.
