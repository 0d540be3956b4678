// Help texts of the parameter catalogue: one row per catalogue key, named "hlp" and the key,
// in German, French and Italian. Each text's lines are separated by CR LF, without a line
// break after the last line and without empty lines; the check dialog shows them line by line.
#pragma once

#include <vector>

#include "catalogues/Language.h"

// Keys added by InitKeysInOut.
extern const Alangu hlpInputTriage;
// A const object at namespace scope has internal linkage in C++, so without extern each including
// file would need its own initialiser and would own its own copy. With extern, one definition
// elsewhere serves all users, and a misspelt name shows up when the program is linked.
extern const Alangu hlpDxfMaxHeightGnd;
extern const Alangu hlpDxfMinHeightGnd;
extern const Alangu hlpDxfMaxHeightEdges;
extern const Alangu hlpDxfMinHeightEdges;
extern const Alangu hlpFileNameNumbers;
extern const Alangu hlpPlotRelief;
extern const Alangu hlpLogSize;
extern const Alangu hlpMaxWarnPercent;
extern const Alangu hlpLinLogProfilesHeight;
extern const Alangu hlpLinLogProfilesDelta;
extern const Alangu hlpWriteAbsMeteoProfiles;
extern const Alangu hlpErrorPopUp;
extern const Alangu hlpMaxThreads;

// Keys added by InitKeysCommon1a.
extern const Alangu hlpAccelTrigonom;
extern const Alangu hlpAccelWofz;
extern const Alangu hlpOptimizeGndSeg;
// The eight rows from here to hlpHarmonoiseD2 come in pairs that differ in the digit 1 or 2. The
// digit belongs to the catalogue key, so a text for one half of a pair does not serve the other
// half.
extern const Alangu hlpHarmonoiseDist1Rmax;
extern const Alangu hlpHarmonoiseDist2Rmax;
extern const Alangu hlpHarmonoiseR1;
extern const Alangu hlpHarmonoiseR2;
extern const Alangu hlpHarmonoiseDist1Dsegm;
extern const Alangu hlpHarmonoiseDist2Dsegm;
extern const Alangu hlpHarmonoiseD1;
extern const Alangu hlpHarmonoiseD2;
extern const Alangu hlpMinDistRecBarr;
extern const Alangu hlpLiftRcvBelowGround;
extern const Alangu hlpPathDmin;
extern const Alangu hlpCoherenceLoss;
extern const Alangu hlpReliefSmoothing;
extern const Alangu hlpAatmGradCelsius;
extern const Alangu hlpAatmHumidityPercent;
extern const Alangu hlpAatmMilliBar;
extern const Alangu hlpAatmMorePrecision;
extern const Alangu hlpAatmCorrBroadBand;
extern const Alangu hlpAatmMaxHeight;
extern const Alangu hlpAatmDelta;
extern const Alangu hlpAatmOnlyBASIC;
extern const Alangu hlpFlowResSigma;
extern const Alangu hlpTerrainTypeGrid;
extern const Alangu hlpTerrainTypeGridLarge;

// Keys added by InitKeysCommon1b.
extern const Alangu hlpForestHeight;
extern const Alangu hlpFoliageDistLimit;
// The texts are objects that are filled at run time during static initialisation. Code that runs
// in another unit's static initialiser may take the address of such an object but cannot count on
// the text being there yet.
extern const Alangu hlpMaxDistance;
extern const Alangu hlpSingleBarrierMaxAtt;
extern const Alangu hlpMultiBarrierMaxAtt;
extern const Alangu hlpBarrierUsePierce;
extern const Alangu hlpAdditionalGroundReflections;
extern const Alangu hlpNegZobstacles;
extern const Alangu hlpDeltaSlope;
extern const Alangu hlpAlateralOn;
extern const Alangu hlpAbottomOn;
extern const Alangu hlpAtransmOn;
extern const Alangu hlpSingleTransmission;

// Keys added by InitKeysRTandReflect.
extern const Alangu hlpRtDeltaX;
extern const Alangu hlpMeteoModify;
extern const Alangu hlpSimpleMeteo;
extern const Alangu hlpMeteoDmax;
extern const Alangu hlpMeteoDmin;
extern const Alangu hlpReflMaxWallSegmentHoriz;
extern const Alangu hlpReflMaxWallSegmentVert;
extern const Alangu hlpReflUebergangsFrequenz;
extern const Alangu hlpReflSpacingFactorKohaerent;
extern const Alangu hlpReflSpacingInkohaerent;
extern const Alangu hlpReflIterationsWalls;
extern const Alangu hlpReflZugskoerper;
extern const Alangu hlpReflMaxDist;
extern const Alangu hlpReflLimit;
extern const Alangu hlpSourceConst;
extern const Alangu hlpReflLogVisibility;

// Keys added by InitKeysForestRock.
extern const Alangu hlpmaxDistForestPropagation;
// The letter after the prefix stays small because the key is appended unchanged: the key
// maxDistRockPropagation gives hlpmaxDistRockPropagation. Writing a capital M would name a
// different object.
extern const Alangu hlpmaxDistRockPropagation;
extern const Alangu hlpminDistRockReflector;
extern const Alangu hlpmaxRockReflAngle;
extern const Alangu hlpRasterRatioRock;
extern const Alangu hlpRockGrid;
extern const Alangu hlpForestMaxHorAngle;
extern const Alangu hlpForestGrid;
extern const Alangu hlpDiffusThreshold;
extern const Alangu hlpLogReflectionPoints;
extern const Alangu hlpCliffReflectorsOn;
extern const Alangu hlpForestReflectorsOn;
// The underscore is part of the catalogue key as well; the key ForestReflectors_NrOfSpheres gives
// this name.
extern const Alangu hlpForestReflectors_NrOfSpheres;
extern const Alangu hlpForestReflectors_Reduction;

// Keys added by InitKeysPruna.
extern const Alangu hlpOutPutsDetail;
extern const Alangu hlpOutPutsSummary;
extern const Alangu hlpOutputDbPrecision;
extern const Alangu hlpOutSuppressdB;
extern const Alangu hlpOutSuppressBelow;
extern const Alangu hlpInpMeteoSuppress;
extern const Alangu hlpLineSourcePointsDistFOREST;
extern const Alangu hlpLineSourcePointsDistREFLECT;
extern const Alangu hlpLineSourcePointsDistTunnel;
// Two sets of three start here, Low, Upp and Slope for BASIC and then the same three for METEO.
// Each of the six is a key of its own, so a change that concerns both sets needs two texts.
extern const Alangu hlpLineSourcePointsDistLowBASIC;
extern const Alangu hlpLineSourcePointsDistUppBASIC;
extern const Alangu hlpLineSourcePointsDistSlopeBASIC;
extern const Alangu hlpLineSourcePointsDistLowMETEO;
extern const Alangu hlpLineSourcePointsDistUppMETEO;
extern const Alangu hlpLineSourcePointsDistSlopeMETEO;
extern const Alangu hlpNearSourceMaxDist;
extern const Alangu hlpNearSourceRecords;

// Keys added by InitKeysTesk.
extern const Alangu hlpTeskWriteInternalData;
extern const Alangu hlpTeskWriteDetailsP;
extern const Alangu hlpTeskWriteDetailsR;
extern const Alangu hlpTeskWriteTimeResponse;
extern const Alangu hlpDeleteOutput;
extern const Alangu hlpLogDominantReflector;
extern const Alangu hlpTeskTimeResponseStep;
extern const Alangu hlpTeskTimeResponseLength;
extern const Alangu hlpREFLECTwithMETEO;
extern const Alangu hlpResMeteoMinMax;
extern const Alangu hlpAbuild;
extern const Alangu hlpMaxTargetDeviation;

// Keys added by InitKeysVosk.
extern const Alangu hlpSourceDimension;
extern const Alangu hlpAirAttenuationOutput;
extern const Alangu hlpOutPutsSrcRcv;
// A further key takes three steps: its declaration in the group of the InitKeys function that adds
// it, its definition, and its row in ParameterHelpRows at the place the catalogue gives it. The
// declaration alone compiles, and a check that walks the rows does not see a text that has no row.
extern const Alangu hlpLaneWidth;

// The rows in catalogue order, each named by its key, for checks over all of them.
const std::vector<MsgRow>& ParameterHelpRows();
