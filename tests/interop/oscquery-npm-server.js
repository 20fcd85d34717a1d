'use strict';
// An OSCQuery server made with the npm "oscquery" package (HTTP only, no WebSocket),
// for the OSCQuery address's interoperability test. The package serves the namespace
// and HOST_INFO; this application receives OSC over UDP on the port HOST_INFO announces.
// Prints "PORT <http port>" and "OSCPORT <udp port>" once it serves on 127.0.0.1, and
// "RECEIVED <path> <types> <values>" for every OSC message that arrives; each received
// value also becomes the node's VALUE.
const dgram = require('dgram');
const net = require('net');
const osc = require('osc');
const { OSCQueryServer, OSCTypeSimple, OSCQAccess } = require('oscquery');

const F = OSCTypeSimple.FLOAT;

function freeTcpPort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function boundUdpSocket() {
  return new Promise((resolve, reject) => {
    const socket = dgram.createSocket('udp4');
    socket.on('error', reject);
    socket.bind(0, '127.0.0.1', () => resolve(socket));
  });
}

function addMethods(service) {
  const rw = OSCQAccess.READWRITE;
  service.addMethod('/rack/synth/filter/cutoff', {
    description: 'cutoff', access: rw,
    arguments: [{ type: F, range: { min: 0, max: 1 }, value: 0.5 }],
  });
  service.addMethod('/rack/synth/envelope/attack', {
    access: rw, arguments: [{ type: OSCTypeSimple.INT, range: { min: 0, max: 100 }, value: 10 }],
  });
  service.addMethod('/rack/synth/oscillator/wave', {
    access: rw, arguments: [{ type: OSCTypeSimple.STRING, range: { vals: ['sine', 'saw', 'square'] }, value: 'saw' }],
  });
  service.addMethod('/rack/synth/mixer/levels', {
    access: rw,
    arguments: [
      { type: F, range: { min: 0, max: 1 }, value: 0.5 },
      { type: F, range: { min: 0, max: 1 }, value: 0.5 },
      { type: F, range: { min: -1, max: 1 }, value: 0 },
      { type: F, range: { min: 0, max: 10 }, value: 2 },
    ],
  });
  service.addMethod('/rack/synth/look/colour', {
    access: rw, arguments: [{ type: OSCTypeSimple.COLOR, value: '#FF8000FF' }],
  });
  service.addMethod('/rack/synth/voice/gate', {
    access: OSCQAccess.READONLY, arguments: [{ type: OSCTypeSimple.TRUE, value: true }],
  });
}

async function main() {
  const oscSocket = await boundUdpSocket();
  const oscPort = oscSocket.address().port;
  const httpPort = await freeTcpPort();

  const service = new OSCQueryServer({
    httpPort, bindAddress: '127.0.0.1', oscIp: '127.0.0.1', oscPort, oscQueryHostName: 'npm oscquery server',
  });
  addMethods(service);

  // Messages may come alone or in (nested) bundles.
  const received = (packet) => {
    if (packet.packets) {
      packet.packets.forEach(received);
      return;
    }
    const types = packet.args.map((a) => a.type).join('');
    const values = packet.args.map((a) => a.value);
    console.log(`RECEIVED ${packet.address} ${types} ${values.join(',')}`);
    values.forEach((value, index) => {
      try {
        service.setValue(packet.address, index, value);
      } catch (e) {
        // more arguments than the method has
      }
    });
  };

  oscSocket.on('message', (data) => {
    let packet;
    try {
      packet = osc.readPacket(data, { metadata: true });
    } catch (e) {
      return;
    }
    received(packet);
  });

  await service.start();
  console.log(`PORT ${httpPort}`);
  console.log(`OSCPORT ${oscPort}`);

  const stop = () => service.stop().finally(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
