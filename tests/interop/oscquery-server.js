'use strict';
// An OSCQuery server written on Node.js's HTTP server, the ws WebSocket library and the
// osc package: an implementation independent of the client's, for interoperability
// tests. Prints "PORT <n>" once it listens on 127.0.0.1.
const http = require('http');
const { WebSocketServer } = require('ws');
const osc = require('osc');

const synth = {
  cutoff: { FULL_PATH: '/synth/cutoff', TYPE: 'f', VALUE: [0.5], RANGE: [{ MIN: 0, MAX: 1 }], ACCESS: 3, CLIPMODE: ['both'] },
  colour: { FULL_PATH: '/synth/colour', TYPE: 'ffff', VALUE: [1, 0, 0, 1], UNIT: ['color.rgba'] },
  mode: { FULL_PATH: '/synth/mode', TYPE: 's', VALUE: ['sine'], RANGE: [{ VALS: ['sine', 'saw'] }], ACCESS: 1 },
  old: { FULL_PATH: '/synth/old', TYPE: 'i', VALUE: [1] },
};
const tree = { FULL_PATH: '/', ACCESS: 0, CONTENTS: { synth: { FULL_PATH: '/synth', CONTENTS: synth } } };
const hostInfo = {
  NAME: 'node interop server', OSC_PORT: 9999, OSC_TRANSPORT: 'UDP',
  EXTENSIONS: { ACCESS: true, VALUE: true, RANGE: true, LISTEN: true, PATH_ADDED: true, PATH_REMOVED: true },
};

const server = http.createServer((request, response) => {
  const body = request.url === '/?HOST_INFO' ? hostInfo : request.url === '/' ? tree : null;
  if (body === null) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'Content-Type': 'application/json' });
  const text = JSON.stringify(body);
  // Two writes without a length: the answer goes out chunked.
  response.write(text.slice(0, 10));
  response.end(text.slice(10));
});

const sockets = new WebSocketServer({ server });
let connections = 0;
sockets.on('connection', (socket) => {
  connections += 1;
  const first = connections === 1;
  if (!first) {
    socket.send(JSON.stringify({ COMMAND: 'PATH_ADDED', DATA: { FULL_PATH: '/reconnected', TYPE: 'T', VALUE: [true] } }));
  }
  socket.on('message', (data, isBinary) => {
    if (isBinary) return;
    let message;
    try {
      message = JSON.parse(data.toString());
    } catch (e) {
      return;
    }
    if (message.COMMAND === 'LISTEN' && message.DATA === '/synth/cutoff' && first) {
      const packet = osc.writePacket({ address: '/synth/cutoff', args: [{ type: 'f', value: 0.75 }] });
      socket.send(Buffer.from(packet), { binary: true });
      synth.extra = { FULL_PATH: '/synth/extra', TYPE: 'i', VALUE: [2] };
      socket.send(JSON.stringify({ COMMAND: 'PATH_ADDED', DATA: synth.extra }));
      delete synth.old;
      socket.send(JSON.stringify({ COMMAND: 'PATH_REMOVED', DATA: '/synth/old' }));
    }
    if (message.COMMAND === 'IGNORE') socket.terminate();
  });
});

server.listen(0, '127.0.0.1', () => {
  console.log('PORT ' + server.address().port);
});
