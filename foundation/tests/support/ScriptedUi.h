// Test support: a user interface that answers boxes from a script and records every box,
// information line and event round, installed for the lifetime of the object. A box that
// finds the script empty is a test failure and answers 2 (Cancel), as closing it would.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "foundation/UiServices.h"

namespace test_support {

class ScriptedUi : public CUiServices {
public:
    struct Shown {
        EBoxKind kind;
        std::string text;
        std::string caption;
        // The text as given in UTF-8 (BoxGiven); empty for a box given in Windows-1252.
        std::string given;
    };

    explicit ScriptedUi(std::deque<int32_t> answers = {}) : answers(std::move(answers))
    {
        SetUiServices(this);
    }
    ~ScriptedUi() override { SetUiServices(nullptr); }
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override
    {
        boxes.push_back({kind, text, caption, std::string()});
        if (kind == EBoxKind::OK)
            return mrCancel;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected box: " << caption << " / " << text;
            return mrCancel;
        }
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Records the text as given beside its Windows-1252 form, and answers as Box does.
    int32_t BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption) override
    {
        const int32_t answer = CUiServices::BoxGiven(kind, utf8Text, caption);
        boxes.back().given = utf8Text;
        return answer;
    }
    void InfoClear() override
    {
        info.clear();
        ++clears;
    }
    void InfoAddLine(const std::string& line) override { info.push_back(line); }
    void InfoShow() override { ++shows; }
    void ProcessEvents() override { ++eventRounds; }

    // Answers still to give, in order (OK boxes take none).
    std::deque<int32_t> answers;
    // Everything shown so far.
    std::vector<Shown> boxes;
    std::vector<std::string> info;
    int clears = 0;
    int shows = 0;
    int eventRounds = 0;
};

} // namespace test_support
