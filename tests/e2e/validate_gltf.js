// Validates one glTF binary file with the Khronos glTF validator and prints its report as
// JSON on standard output: node validate_gltf.js VALIDATOR_DIR FILE.glb
'use strict';
const fs = require('fs');
const path = require('path');

const [validatorDir, file] = process.argv.slice(2);
const validator = require(path.resolve(validatorDir, 'node_modules', 'gltf-validator'));
validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {maxIssues: 100})
  .then((report) => { process.stdout.write(JSON.stringify(report.issues)); })
  .catch((error) => { process.stderr.write(String(error) + '\n'); process.exit(2); });
