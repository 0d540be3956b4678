// Loading shared libraries at run time: the first loadable name wins, symbols resolve to
// callable functions, failures leave the object unloaded with a reason.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/DynamicLibrary.h"

using platform::CDynamicLibrary;

TEST(DynamicLibrary, FirstLoadableNameWinsAndItsFunctionsWork)
{
    CDynamicLibrary lib;
    ASSERT_TRUE(lib.Load({"libdoes-not-exist.so.9", "libm.so.6"})) << lib.LastError();
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_EQ(lib.LoadedName(), "libm.so.6");
    using CosFn = double (*)(double);
    const auto cosFn = lib.Function<CosFn>("cos");
    ASSERT_NE(cosFn, nullptr);
    EXPECT_DOUBLE_EQ(cosFn(0.5), std::cos(0.5));
    EXPECT_EQ(lib.Symbol("no_such_function_here"), nullptr);
}

TEST(DynamicLibrary, NothingLoadableLeavesItUnloadedWithAReason)
{
    CDynamicLibrary lib;
    EXPECT_FALSE(lib.Load({"/nonexistent/folder/libx.so", "libdoes-not-exist.so.9"}));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.LastError().empty());
    EXPECT_EQ(lib.Symbol("cos"), nullptr);
    EXPECT_FALSE(lib.Load({}));
}

TEST(DynamicLibrary, UnloadForgetsTheLibrary)
{
    CDynamicLibrary lib;
    ASSERT_TRUE(lib.Load({"libm.so.6"}));
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.LoadedName(), "");
    EXPECT_EQ(lib.Symbol("cos"), nullptr);
}
