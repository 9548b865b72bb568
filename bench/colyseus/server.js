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

const port = Number(process.argv[2] || 2567);
const server = new Server({ transport: new WebSocketTransport(), greet: false });
server.define("relay", Relay);
server.listen(port, "127.0.0.1").then(() => {
  console.log(`listening on ws://127.0.0.1:${port}/`);
});
// Colyseus shuts down gracefully on SIGINT and SIGTERM by itself.
