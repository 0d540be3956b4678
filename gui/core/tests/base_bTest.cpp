// Tests of the front end's failures: the error object records its code and place and carries
// no text; a bare code is caught by its class and as a standard exception.
#include "gui/core/base_b.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

namespace {

TEST(base_bTest, ThrowErrRecordsCodeFileAndLineWithEmptyText)
{
    const int line = __LINE__ + 2;
    try {
        THROW_ERR(cErrOrientZeroArea);
    } catch (const CErr& e) {
        EXPECT_EQ(e.Code(), 353);
        EXPECT_EQ(e.Line(), line);
        EXPECT_NE(e.SourceFile().find("base_bTest.cpp"), std::string::npos) << e.SourceFile();
        EXPECT_STREQ(e.what(), "");
        return;
    }
    FAIL() << "nothing thrown";
}

TEST(base_bTest, BareCodeIsCaughtByItsClassAndAsStandardException)
{
    try {
        ThrowCode(cCodeNoCurrent);
    } catch (const CErrCode& e) {
        EXPECT_EQ(e.Code(), 88);
        EXPECT_STREQ(e.what(), "");
    }
    EXPECT_THROW(ThrowCode(cCodeAccessorTaken), CErrCode);
    try {
        ThrowCode(cCodeMapBegin);
    } catch (const std::exception& e) {
        const auto* code = dynamic_cast<const CErrCode*>(&e);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->Code(), 99);
    }
    // The error object is a standard exception too, unlike a bare code it is not a CErrCode.
    EXPECT_THROW(ThrowErr(cErrMarkerMissing, "dan_b", 1), std::exception);
}

} // namespace
