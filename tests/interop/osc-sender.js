// Sends OSC to QEL with the npm "osc" package: a bundle with a future time tag, a bundle
// holding a nested bundle, a plain message, and a message after them.
// usage: node osc-sender.js <port>; prints "TAGS <outer> <nested>" and "SENT".
const osc = require("osc");

const port = parseInt(process.argv[2], 10);
const udp = new osc.UDPPort({ localAddress: "127.0.0.1", localPort: 0, remoteAddress: "127.0.0.1", remotePort: port, metadata: true });

const as64 = (tag) => (BigInt (tag.raw[0]) << 32n) | BigInt (tag.raw[1]);

udp.on("ready", () => {
    const outer = osc.timeTag(60);   // a minute from now
    const nested = osc.timeTag(120);

    udp.send({ timeTag: outer, packets: [
        { address: "/peer/one", args: [ { type: "i", value: 1 } ] },
        { address: "/peer/two", args: [ { type: "f", value: 0.5 } ] } ] });

    udp.send({ timeTag: outer, packets: [
        { address: "/peer/outer", args: [ { type: "s", value: "x" } ] },
        { timeTag: nested, packets: [ { address: "/peer/inner", args: [ { type: "T", value: true } ] } ] },
        { address: "/peer/after", args: [] } ] });

    udp.send({ address: "/peer/plain", args: [ { type: "h", value: new osc.Long (0, 256) },
                                               { type: "s", value: "text" } ] });
    udp.send({ address: "/peer/later", args: [ { type: "i", value: 2 } ] });

    console.log("TAGS " + as64(outer) + " " + as64(nested));
    setTimeout(() => { console.log("SENT"); udp.close(); process.exit(0); }, 100);
});

udp.on("error", (e) => { console.error(e); process.exit(1); });
udp.open();
