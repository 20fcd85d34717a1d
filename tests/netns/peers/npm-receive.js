// Prints every sACN packet of one universe as a JSON line; "ready" once listening.
// Ends after the third Stream_Terminated packet or after the time limit.
// usage: node npm-receive.js <universe> <timeLimitMs>
const { Receiver } = require('sacn');

const universe = Number(process.argv[2]);
const limitMs = Number(process.argv[3] || 5000);
const start = Date.now();
let terminated = 0;

const receiver = new Receiver({ universes: [universe], reuseAddr: true });
const finish = () => { receiver.close(); process.exit(0); };

receiver.on('packet', (packet) => {
  const payload = packet.payloadAsBuffer;
  console.log(JSON.stringify({
    t: Date.now() - start,
    universe: packet.universe,
    sequence: packet.sequence,
    options: packet.options,
    priority: packet.priority,
    sourceName: packet.sourceName,
    cid: packet.cid.toString('hex'),
    slotCount: payload ? payload.length : -1,
    slots: payload ? Array.from(payload.subarray(0, 4)) : [],
  }));
  if ((packet.options & 0x40) !== 0 && ++terminated === 3)
    finish();
});
receiver.on('PacketCorruption', (e) => console.log(JSON.stringify({ error: String(e) })));
receiver.on('error', (e) => console.log(JSON.stringify({ error: String(e) })));
receiver.socket.on('listening', () => setTimeout(() => console.log('ready'), 50));
setTimeout(finish, limitMs);
