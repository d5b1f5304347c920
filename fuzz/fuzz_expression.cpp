// Request conditions are built from values that come off the wire.
#include <cstdint>
#include <string>

#include "common/KvError.h"
#include "text/ExpressionEvaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    EvaluateExpression(text);
  } catch (const KvError& error) {
    if (error.Code() != -1) __builtin_trap();
  }
  return 0;
}
