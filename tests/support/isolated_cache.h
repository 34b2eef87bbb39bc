// The cache of OCR's readings in a test: its own for each test program
// (made before main), and a fresh one for each test that asks.
#pragma once

namespace quirandelle::testing {

// From now on, an empty cache: for the tests of a program that share a
// process (Qt Test's), so that one test's readings answer no other's.
void UseFreshOcrCache();

}  // namespace quirandelle::testing
