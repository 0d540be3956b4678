// Test support for the cases that need a real window manager: the test program runs one of
// its own cases again as a child on a virtual display of its own with openbox, where the
// child shows its windows, reads what the window manager did and presses keys as a user.
#pragma once

#include <QApplication>

#include <memory>
#include <string>

namespace test_support {

// Runs the disabled case `childCase` ("Suite.DISABLED_Name") of this test program as a child
// with Qt's xcb platform on a fresh Xvfb display of width x height pixels with openbox, with
// the variable `childVariable` set to 1 so that the child case knows it runs there, and its
// working folder a temporary folder named after `tempName`. The calling case fails with the
// child's output unless the child ends with 0; it is skipped when Xvfb, the X tools or
// openbox are missing.
void RunChildCaseUnderWindowManager(const std::string& tempName, const std::string& childCase,
                                    const std::string& childVariable, int width, int height);

// The application of such a child case, on the display the parent prepared; it lives as long
// as the returned pointer.
std::unique_ptr<QApplication> StartChildApplication();

} // namespace test_support
