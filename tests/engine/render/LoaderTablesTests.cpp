#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/render/LoaderTables.h"

namespace Praxim {
namespace {

/// What the process holds of files now, in bytes: the pages of its libraries among them.
double ResidentFileBytes() {
    const std::string status = Files::Read("/proc/self/status");
    const size_t at = status.find("RssFile:");
    return std::stod(status.substr(at + 8)) * 1024;
}

TEST(LoaderTables, GoOnceForEachLibraryWhoseSymbolsAreStillFound) {
    const double before = ResidentFileBytes();
    const size_t released = LoaderTables::Release();
    // The loader read every relocation of the test's libraries, so most of what is let go was held.
    EXPECT_GT(released, 100'000u);
    EXPECT_LT(ResidentFileBytes(), before - static_cast<double>(released) / 4);
    // Nothing was loaded since, so nothing is looked at again.
    EXPECT_EQ(LoaderTables::Release(), 0u);

    // Looking a symbol up reads what it needs back from the file.
    using Function = double (*)(double);
    const auto cosine = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
}

}  // namespace
}  // namespace Praxim
