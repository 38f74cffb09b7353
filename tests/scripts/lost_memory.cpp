// Loses a block on purpose: under AddressSanitizer with leak detection on,
// as the sanitizer test preset runs every test, this program must fail.
#include <cstdio>

namespace {
// Kept where the optimizer cannot see that nothing reads it.
int* volatile lost = nullptr;
}  // namespace

int main() {
  lost = new int[16];
  lost = nullptr;
  std::puts("lost 64 bytes");
  return 0;
}
