'use strict';
// A small OSCQuery device on Node.js (http, ws, dgram and the osc package), independent
// of QEL's client, for the OSCQuery address's interoperability tests. It serves its
// namespace and HOST_INFO (with LISTEN, or without it when started with --no-listen),
// receives OSC over UDP on its OSC port and answers over the WebSocket and over UDP:
// - LISTEN /synth/cutoff: its value 0.75 as a binary OSC frame;
// - a UDP "/synth/cutoff" value: the value is taken, sent back as "/synth/level" over
//   UDP to the client's port, and a node "/synth/added" appears (PATH_ADDED).
// Prints "PORT <http and ws port>", "OSCPORT <udp port>" and "UDPTARGET <client port>"
// (a free port the client is to receive on) once it listens on 127.0.0.1.
const http = require('http');
const dgram = require('dgram');
const { WebSocketServer } = require('ws');
const osc = require('osc');

const listen = !process.argv.includes('--no-listen');

const synth = {
  cutoff: { FULL_PATH: '/synth/cutoff', TYPE: 'f', VALUE: [0.5], RANGE: [{ MIN: 0, MAX: 1 }], ACCESS: 3 },
  level: { FULL_PATH: '/synth/level', TYPE: 'f', VALUE: [0], ACCESS: 1 },
  gate: { FULL_PATH: '/synth/gate', TYPE: 'T', VALUE: [false], ACCESS: 1 },
  name: { FULL_PATH: '/synth/name', TYPE: 's', VALUE: ['pad'], ACCESS: 3 },
};
const tree = { FULL_PATH: '/', ACCESS: 0, CONTENTS: { synth: { FULL_PATH: '/synth', CONTENTS: synth } } };

const oscSocket = dgram.createSocket('udp4');
const probe = dgram.createSocket('udp4');
const sockets = new WebSocketServer({ noServer: true });
let udpTarget = 0;

function hostInfo() {
  const extensions = { ACCESS: true, VALUE: true, RANGE: true, PATH_ADDED: true };
  if (listen) extensions.LISTEN = true;
  return { NAME: 'node interop device', OSC_PORT: oscSocket.address().port, OSC_TRANSPORT: 'UDP', EXTENSIONS: extensions };
}

function broadcast(data, binary) {
  for (const client of sockets.clients) client.send(data, { binary });
}

const server = http.createServer((request, response) => {
  let body = null;
  if (request.url === '/?HOST_INFO') body = hostInfo();
  else if (request.url === '/') body = tree;
  else if (request.url.startsWith('/synth/')) body = synth[request.url.slice('/synth/'.length)] || null;
  if (body === null) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': 'application/json' });
  response.end(JSON.stringify(body));
});

server.on('upgrade', (request, socket, head) => {
  sockets.handleUpgrade(request, socket, head, (ws) => sockets.emit('connection', ws, request));
});

sockets.on('connection', (socket) => {
  socket.on('message', (data, isBinary) => {
    if (isBinary) return;
    let message;
    try {
      message = JSON.parse(data.toString());
    } catch (e) {
      return;
    }
    if (message.COMMAND === 'LISTEN' && message.DATA === '/synth/cutoff') {
      const packet = osc.writePacket({ address: '/synth/cutoff', args: [{ type: 'f', value: 0.75 }] });
      socket.send(Buffer.from(packet), { binary: true });
    }
  });
});

oscSocket.on('message', (data) => {
  let packet;
  try {
    packet = osc.readPacket(data, { metadata: true });
  } catch (e) {
    return;
  }
  const messages = packet.packets ? packet.packets : [packet];
  for (const message of messages) {
    if (message.address !== '/synth/cutoff' || !message.args || message.args.length !== 1) continue;
    const value = message.args[0].value;
    synth.cutoff.VALUE = [value];
    const reply = osc.writePacket({ address: '/synth/level', args: [{ type: 'f', value }] });
    oscSocket.send(Buffer.from(reply), udpTarget, '127.0.0.1');
    if (!synth.added) {
      synth.added = { FULL_PATH: '/synth/added', TYPE: 'i', VALUE: [1], ACCESS: 3 };
      broadcast(JSON.stringify({ COMMAND: 'PATH_ADDED', DATA: synth.added }), false);
    }
  }
});

probe.bind(0, '127.0.0.1', () => {
  udpTarget = probe.address().port;
  probe.close(() => {
    oscSocket.bind(0, '127.0.0.1', () => {
      server.listen(0, '127.0.0.1', () => {
        console.log('PORT ' + server.address().port);
        console.log('OSCPORT ' + oscSocket.address().port);
        console.log('UDPTARGET ' + udpTarget);
      });
    });
  });
});
