// An OSC relay as a Node.js user writes it with the npm "osc" package: every packet
// read on one UDP port is sent on from another. Usage: node osc-relay.js IN OUT
const osc = require("osc");

const [inPort, outPort] = process.argv.slice(2).map(Number);

const output = new osc.UDPPort({
    localAddress: "127.0.0.1",
    localPort: 0,
    remoteAddress: "127.0.0.1",
    remotePort: outPort,
    metadata: true
});

const input = new osc.UDPPort({
    localAddress: "127.0.0.1",
    localPort: inPort,
    metadata: true
});

input.on("osc", (packet) => output.send(packet));
input.on("error", (e) => console.error("relay input:", e.message));
output.on("error", (e) => console.error("relay output:", e.message));

output.open();
input.open();

process.on("SIGTERM", () => process.exit(0));
