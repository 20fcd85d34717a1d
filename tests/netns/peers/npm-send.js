// Sends one universe a few times, then ends.
// usage: node npm-send.js <universe> <priority> <sourceName> <unicastIp or -> <level>...
const { Sender } = require('sacn');

const [universe, priority, sourceName, unicast, ...levels] = process.argv.slice(2);
const sender = new Sender({
  universe: Number(universe),
  useUnicastDestination: unicast === '-' ? undefined : unicast,
  defaultPacketOptions: { sourceName, priority: Number(priority), useRawDmxValues: true },
});

const payload = {};
levels.forEach((v, i) => { payload[i + 1] = Number(v); });

let count = 0;
const timer = setInterval(async () => {
  await sender.send({ payload });
  if (++count === 5) {
    clearInterval(timer);
    sender.close();
  }
}, 40);
