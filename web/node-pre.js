// Node 18 and later have a global fetch() that cannot read a file path; emscripten 3.1.6 would
// use it to load the .wasm beside the script. Hidden here, it reads the file from disk instead.
var fetch = undefined;
