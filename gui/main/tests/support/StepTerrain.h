// Test support for the absolute-height dialogs: the facade's fixture project with its terrain
// at 500 m in the western half and 502 m in the eastern one, loaded into the front end's
// relief facade (reset it after the test).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "terrain/facade/Reliefwrapper.h"
#include "terrain/facade/tests/support/FacadeProject.h"

namespace height_test {

constexpr double kWestX = 600050; // 500 m terrain
constexpr double kEastX = 600400; // 502 m terrain
constexpr double kY = 200250;

// The terrain height the tests know for a point of the fixture.
inline double Terrain(double x) { return x < 600200 ? 500.0 : 502.0; }

// Writes the project into the program folder `prog` and project folder `proj` and loads it
// into gQuarvelInputsWrapper.
inline void LoadStepTerrain(const std::string& prog, const std::string& proj)
{
    const facade_test::FacadeProject project =
        facade_test::WriteFacadeProject(prog, proj, [](int c, int) { return c < 25 ? 500.0 : 502.0; });
    gQuarvelInputsWrapper = std::make_unique<CReliefWrapper>();
    std::string problem;
    ASSERT_TRUE(gQuarvelInputsWrapper->LoadProject(project.kernel, project.project, problem)) << problem;
}

} // namespace height_test
