// Test support: the code of the front end's failure a call raises (CErr or a bare code), 0
// when it raises none. Other exceptions pass to the test.
#pragma once

#include <cstdint>
#include <functional>

#include "base/Exceptions.h"
#include "gui/core/base_b.h"

namespace test_support {

inline int32_t ErrCodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CErr& e) {
        return e.Code();
    } catch (const CErrCode& e) {
        return e.Code();
    }
    return 0;
}

} // namespace test_support
