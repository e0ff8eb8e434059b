// The painting tests' one offscreen Qt application.

#include "platform/tests/qt_application.h"

namespace {

const testing::Environment* const kQt =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace
