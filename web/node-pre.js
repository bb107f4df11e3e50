// Node 18 and later have a global fetch() that cannot read a file path; emscripten 3.1.6 would
// use it to load the .wasm beside the script. Hidden here, it reads the file from disk instead.
var fetch = undefined;

// The command line under node reads the machine's files: its assets are the checkout's, beside
// the build folder the script sits in (build-web/perch-node.js), unless PERCH_ASSETS names them.
// The game's own settings in the machine's environment (PERCH_…) reach the program too.
Module.preRun = (Module.preRun || []).concat(function () {
  for (var name in process.env) if (name.indexOf('PERCH_') === 0 && !(name in ENV)) ENV[name] = process.env[name];
  if (!ENV.PERCH_ASSETS) ENV.PERCH_ASSETS = require('path').join(__dirname, '..', 'assets');
});
