// The calculation modes of a run, always computed in the order BASIC (propagation), METEO
// (weather), FOREST (forest edges, rock faces), REFLECT (buildings): the selection made from a
// command line's mode text and the steps through it. Nothing here raises or prints.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/aku1.h"

class COperationMode {
public:
    COperationMode() = default;
    virtual ~COperationMode() = default;
    COperationMode(const COperationMode&) = default;
    COperationMode& operator=(const COperationMode&) = default;

    // Selects the modes of `modeText` (upper-cased; `second` is not used here): the whole
    // text "BASIC", "METEO", "FOREST" or "REFLECT" selects that mode; otherwise "STD" stands
    // for "BMFR" and each of the letters B, M, F, R anywhere in the text selects its mode.
    // The first selected mode becomes current. False when nothing was selected.
    virtual bool SetOperationMode(const std::string& modeText, const std::string& second);
    // Exactly one mode is current.
    virtual bool CurrentOpModeOK() const;
    // "BASIC", "METEO", "FOREST" or "REFLECT"; "INVALID_OPMODE" unless CurrentOpModeOK.
    virtual std::string CurrentOpModeStr() const;
    // Levels of the current mode: 5 BASIC, 2 METEO, 1 FOREST and REFLECT, 0 for none.
    virtual int32_t CurrentLevelCount() const;
    // The names of the selected modes, in the fixed order.
    virtual Astring AllOpModeStr() const;
    // Moves to the next selected mode. False, with nothing changed, when no mode is left;
    // after the last selected mode no mode is current and the result is false.
    virtual bool SetNextMode();

    // Makes the first selected mode current again with every selected mode left to compute
    // (meant for the state after the last SetNextMode).
    void ResetOpMode();
    // True at the first pass of a reflection mode that follows a level mode: BASIC or METEO
    // is selected and either FOREST is current, or REFLECT is current and FOREST is not
    // selected.
    bool TransitionBasicMeteoToForestReflect() const;

    // Current mode.
    bool mBasic = false;
    bool mMeteo = false;
    bool mForest = false;
    bool mReflect = false;
    // Selected modes.
    bool mDoBasic = false;
    bool mDoMeteo = false;
    bool mDoForest = false;
    bool mDoReflect = false;
    // Selected modes not yet finished, the current one included.
    int32_t mModesLeft = 0;
    // Exactly one mode is selected.
    bool mSingleMode = false;
    int32_t mModeCount = 0;

protected:
    // The mode rules of SetOperationMode, as every subclass applies them to its mode text.
    bool SelectModes(const std::string& modeText);
    // True when the upper-cased text is one of the four mode words.
    static bool IsModeWord(const std::string& upperText);
};
