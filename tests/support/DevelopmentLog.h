#pragma once

namespace TestSupport {

// Developer log lines (QOR_LOG and its kin) are compiled out of release builds: tests look for
// them only where they exist, and check everything else in every build. Not inline: a file that
// undefines QOR_DEVELOPMENT keeps its own value.
#ifdef QOR_DEVELOPMENT
constexpr bool kDevelopmentLog = true;
#else
constexpr bool kDevelopmentLog = false;
#endif

}  // namespace TestSupport
