// Common messages: the texts of the shared calculation library and of the steps that all
// programs share (file and parameter errors, identity, syntax help and program info, units of
// time, answers of message boxes). Each row holds German, French and Italian; read it through
// gLang. Prefix rows end with the blank or ": " that separates the value appended to them.
#pragma once

#include <vector>

#include "catalogues/Language.h"

// General words and prefixes: parameters, files and folders, read and write errors,
// frequencies, elements, sources and receivers, reflectors, units of time, the answers of
// message boxes, precision, coordinate frames.
extern const Alangu msgParams;
extern const Alangu msgFilePath;
extern const Alangu msgStopped;
extern const Alangu msgLoading;
extern const Alangu msgHasBeenRead;
extern const Alangu msgReadErr;
extern const Alangu msgWriteErr;
extern const Alangu msgCalcs;
extern const Alangu msgRcv;
extern const Alangu msgReceiver;
extern const Alangu msgParamLacks;
extern const Alangu msgParamFcreated;
extern const Alangu msgErrInProc;
extern const Alangu msgIntExpected;
extern const Alangu msgNumberExpected;
extern const Alangu msgNotFound;
extern const Alangu msgFileNotFound;
extern const Alangu msgFreq;
extern const Alangu msgFreqs;
extern const Alangu msgFreqHz;
extern const Alangu msgPolygon;
extern const Alangu msgExpected;
extern const Alangu msgElements;
extern const Alangu msgIsEmpty;
extern const Alangu msgExact;
extern const Alangu msgRecordsRead;
extern const Alangu msg0recordsFound;
extern const Alangu msgOR;
extern const Alangu msgSourceFile;
extern const Alangu msgGapFile;
extern const Alangu msgSurfaceFile;
extern const Alangu msgAbsorbFile;
extern const Alangu msgBridgeFile;
extern const Alangu msgBridge;
extern const Alangu msgTunnelFile;
extern const Alangu msgTunnel;
extern const Alangu msgRight;
extern const Alangu msgLeft;
extern const Alangu msgSource;
extern const Alangu msgAngle;
extern const Alangu msgGround;
extern const Alangu msgDefault;
extern const Alangu msgCalcResults;
extern const Alangu msgReflector;
extern const Alangu msgReflForest;
extern const Alangu msgReflRock;
extern const Alangu msgDirectView;
extern const Alangu msgReceiverR;
extern const Alangu msgReceiverF;
extern const Alangu msgAttenuationDB;
extern const Alangu msgDay;
extern const Alangu msgDays;
extern const Alangu msgHour;
extern const Alangu msgHours;
// The Italian text ("minuto") has no trailing blank, unlike the other unit words.
extern const Alangu msgMinute;
extern const Alangu msgMinutes;
extern const Alangu msgSecond;
extern const Alangu msgSeconds;
extern const Alangu msgRay;
extern const Alangu msgIteration;
extern const Alangu msgSurface;
extern const Alangu msgCalcIncohe;
extern const Alangu msgCalcCoherent;
extern const Alangu msgBegin;
extern const Alangu msgEnd;
extern const Alangu msgDone;
extern const Alangu msgConsole;
extern const Alangu msgNotSupported;
extern const Alangu msgUnknownBuildTool;
extern const Alangu msgDoublePrec;
extern const Alangu msgSinglePrec;
extern const Alangu msgObstacle;
extern const Alangu msgBuild;
extern const Alangu msgWall;
extern const Alangu msgDetail;
extern const Alangu msgOverview;
extern const Alangu msgComment;
extern const Alangu msgBadErrReading;
extern const Alangu msgYes;
extern const Alangu msgNo;
extern const Alangu msgCancel;
extern const Alangu msgYesAll;
extern const Alangu msgOK;
extern const Alangu msgError;
extern const Alangu msgSuccess;
extern const Alangu msgNotExist;
extern const Alangu msgAskOverwrite;
extern const Alangu msgAskDelAll;
extern const Alangu msgCreateSubDir;
extern const Alangu msgDir;
extern const Alangu msgLV95;
extern const Alangu msgLV03;
extern const Alangu msgRelief;
extern const Alangu msgWARN;
extern const Alangu msgTrees;
extern const Alangu msgForestRefl;
extern const Alangu msgRockRefl;
extern const Alangu msgDirectSound;

// The three language names and a test line of accented letters (developer checks only).
extern const Alangu msg0000;
extern const Alangu msg0001;

// Numerics: air absorption, array lengths of the level sums, 2-D scale, polygon
// orientation, fast sine table, processor features.
extern const Alangu msg1000;
extern const Alangu msg1001;
extern const Alangu msg1002;
extern const Alangu msg1003;
extern const Alangu msg1004;
extern const Alangu msg1005;
extern const Alangu msg1006;
extern const Alangu msg1007;
extern const Alangu msg1008;
extern const Alangu msg1009;
extern const Alangu msg1010;
extern const Alangu msg1011;
extern const Alangu msg1012;
extern const Alangu msg1013;
extern const Alangu msg1014;
extern const Alangu msg1015;
extern const Alangu msg1016;

// Console drivers: wrong mode, project path, the start box, aborts, end of the
// calculations, the Enter key, progress per source, skipped work ("OMITCALCS: " in every
// language).
extern const Alangu msg1017;
extern const Alangu msg1018;
extern const Alangu msg1019;
extern const Alangu msg1020;
extern const Alangu msg1021;
extern const Alangu msg1022;
extern const Alangu msg1023;
extern const Alangu msg1024;
extern const Alangu msg1025;
extern const Alangu msg1026;
extern const Alangu msg1027;
extern const Alangu msg1028;
extern const Alangu msg1029;
extern const Alangu msg1030;
extern const Alangu msg1031;
extern const Alangu msg1032;

// Height models: headers and sizes of height grids, points outside the map extent, a file
// that cannot be opened for writing, undefined map values.
extern const Alangu msg1033;
extern const Alangu msg1034;
extern const Alangu msg1035;
extern const Alangu msg1036;
extern const Alangu msg1037;
extern const Alangu msg1038;
extern const Alangu msg1039;
extern const Alangu msg1040;
extern const Alangu msg1041;
extern const Alangu msg1042;
extern const Alangu msg1043;
extern const Alangu msg1044;
extern const Alangu msg1045;
extern const Alangu msg1046;
extern const Alangu msg1047;
extern const Alangu msg1048;
extern const Alangu msg1049;
extern const Alangu msg1050;
extern const Alangu msg1051;
extern const Alangu msg1052;
extern const Alangu msg1053;
extern const Alangu msg1054;
extern const Alangu msg1055;
extern const Alangu msg1056;
extern const Alangu msg1057;
extern const Alangu msg1058;
extern const Alangu msg1059;
extern const Alangu msg1060;
extern const Alangu msg1061;

// Buildings and walls: attribute warnings, absorption classes, ratio of warnings, the check
// lists (lines beginning "//"), height limits, self-crossing polygons.
extern const Alangu msg1062;
extern const Alangu msg1063;
extern const Alangu msg1064;
extern const Alangu msg1065;
extern const Alangu msg1066;
extern const Alangu msg1067;
// Template: the part's name, the corner (from 1), its x and y.
extern const Alangu msg1067a;
extern const Alangu msg1068;
extern const Alangu msg1068a;
extern const Alangu msg1069;
extern const Alangu msg1070;
extern const Alangu msg1071;
extern const Alangu msg1072;
extern const Alangu msg1073;
extern const Alangu msg1074;
extern const Alangu msg1075;
extern const Alangu msg1076;
extern const Alangu msg1077;
extern const Alangu msg1078;
extern const Alangu msg1079;
extern const Alangu msg1080;
extern const Alangu msg1081;
extern const Alangu msg1082;
extern const Alangu msg1083;
extern const Alangu msg1084;
extern const Alangu msg1085;
extern const Alangu msg1086;
extern const Alangu msg1087;
extern const Alangu msg1088;
extern const Alangu msg1089;
extern const Alangu msg1090;
extern const Alangu msg1091;
extern const Alangu msg1092;
extern const Alangu msg1093;
extern const Alangu msg1094;
extern const Alangu msg1095;
extern const Alangu msg1096;
extern const Alangu msg1097;
extern const Alangu msg1098;

// Fast complex error function.
extern const Alangu msg1099;
extern const Alangu msg1100;

// Run file names and the parameter file.
extern const Alangu msg1101;
// Paths the programs cannot hold, refused before a run or an open begins.
extern const Alangu msg1101a;
extern const Alangu msg1101b;
extern const Alangu msg1101c;
extern const Alangu msg1101d;
extern const Alangu msg1102;
extern const Alangu msg1103;
extern const Alangu msg1104;
extern const Alangu msg1105;
extern const Alangu msg1106;
extern const Alangu msg1107;
// A project whose global data name no terrain file, as a check before the calculation names it.
extern const Alangu msg1107a;
extern const Alangu msg1108;
extern const Alangu msg1109;
extern const Alangu msg1110;
extern const Alangu msg1112;
extern const Alangu msg1113;

// Relevance file.
extern const Alangu msg1114;
extern const Alangu msg1115;
extern const Alangu msg1116;
extern const Alangu msg1117;
extern const Alangu msg1118;
extern const Alangu msg1119;
extern const Alangu msg1120;

// Frequency table, ground definitions, primary areas.
extern const Alangu msg1121;
extern const Alangu msg1122;
extern const Alangu msg1123;
extern const Alangu msg1124;
extern const Alangu msg1125;
extern const Alangu msg1126;
extern const Alangu msg1126a;
extern const Alangu msg1126b;
extern const Alangu msg1127;
extern const Alangu msg1128;
extern const Alangu msg1129;

// Ground-cover rasters, the terrain section and heights along it.
extern const Alangu msg1130;
extern const Alangu msg1131;
extern const Alangu msg1132;
extern const Alangu msg1133;
extern const Alangu msg1136;
extern const Alangu msg1137;
extern const Alangu msg1138;
extern const Alangu msg1139;
extern const Alangu msg1140;
extern const Alangu msg1141;
extern const Alangu msg1142;
extern const Alangu msg1143;
extern const Alangu msg1144;
extern const Alangu msg1145;
extern const Alangu msg1146;
extern const Alangu msg1147;
extern const Alangu msg1148;
extern const Alangu msg1149;
extern const Alangu msg1150;
extern const Alangu msg1151;
extern const Alangu msg1152;

// Attribute tables.
extern const Alangu msg1153;
extern const Alangu msg1154;
extern const Alangu msg1155;
// Template: file, the header's line, the column a table needs and its header lacks.
extern const Alangu msg1155a;

// Receivers, sources and emission records.
extern const Alangu msg1156;
extern const Alangu msg1157;
extern const Alangu msg1158;
extern const Alangu msg1159;
extern const Alangu msg1160;
extern const Alangu msg1161;
extern const Alangu msg1162;
extern const Alangu msg1163;
extern const Alangu msg1164;
extern const Alangu msg1165;

// Interpolation.
extern const Alangu msg1166;
extern const Alangu msg1167;

// Points outside the valid map area.
extern const Alangu msg1168;
extern const Alangu msg1169;
extern const Alangu msg1170;
extern const Alangu msg1171;

// Captions of paths.
extern const Alangu msg1172;
extern const Alangu msg1173;
extern const Alangu msg1174;
extern const Alangu msg1175;
extern const Alangu msg1176;
extern const Alangu msg1177;

// Line sources and their discretisation.
extern const Alangu msg1178;
extern const Alangu msg1179;
extern const Alangu msg1180;
extern const Alangu msg1181;
extern const Alangu msg1182;
extern const Alangu msg1183;
extern const Alangu msg1184;
extern const Alangu msg1185;
extern const Alangu msg1186;
extern const Alangu msg1187;
extern const Alangu msg1188;
extern const Alangu msg1189;
extern const Alangu msg1190;
extern const Alangu msg1191;

// Banner of the debug mark: the lines begin and end with "//".
extern const Alangu msg1192;
extern const Alangu msg1193;
extern const Alangu msg1194;

// Surface, absorption, insulation and structure definitions.
extern const Alangu msg1195;
extern const Alangu msg1196;
extern const Alangu msg1197;
extern const Alangu msg1198;

// Memory report: box lines 53 characters wide (Italian 55), then the same words for the log.
extern const Alangu msg1199;
extern const Alangu msg1200;
extern const Alangu msg1201;
extern const Alangu msg1202;
extern const Alangu msg1203;
extern const Alangu msg1204;
extern const Alangu msg1205;
extern const Alangu msg1206;

// Meteorology: list of meteo files, profiles, gradients, lin-log profiles, meteo links.
extern const Alangu msg1207;
extern const Alangu msg1208;
extern const Alangu msg1209;
extern const Alangu msg1210;
extern const Alangu msg1211;
extern const Alangu msg1212;
extern const Alangu msg1213;
extern const Alangu msg1214;
extern const Alangu msg1215;
extern const Alangu msg1216;
extern const Alangu msg1217;
extern const Alangu msg1218;
extern const Alangu msg1219;
extern const Alangu msg1220;
extern const Alangu msg1221;
extern const Alangu msg1222;
extern const Alangu msg1223;
extern const Alangu msg1224;
extern const Alangu msg1225;
extern const Alangu msg1226;
extern const Alangu msg1227;
extern const Alangu msg1228;
extern const Alangu msg1229;
extern const Alangu msg1230;
extern const Alangu msg1231;
extern const Alangu msg1232;
extern const Alangu msg1233;
extern const Alangu msg1234;
extern const Alangu msg1235;
extern const Alangu msg1236;
extern const Alangu msg1237;
extern const Alangu msg1238;
extern const Alangu msg1239;
extern const Alangu msg1240;
extern const Alangu msg1241;
extern const Alangu msg1242;
extern const Alangu msg1243;
extern const Alangu msg1244;
extern const Alangu msg1245;
extern const Alangu msg1246;
extern const Alangu msg1247;
extern const Alangu msg1248;
extern const Alangu msg1249;
extern const Alangu msg1250;
extern const Alangu msg1251;
extern const Alangu msg1252;
extern const Alangu msg1253;
extern const Alangu msg1254;
extern const Alangu msg1255;
extern const Alangu msg1256;
extern const Alangu msg1257;
extern const Alangu msg1258;
extern const Alangu msg1259;
extern const Alangu msg1260;
extern const Alangu msg1261;
extern const Alangu msg1262;
extern const Alangu msg1263;
extern const Alangu msg1263a;
extern const Alangu msg1264;
extern const Alangu msg1265;
extern const Alangu msg1266;
extern const Alangu msg1267;
extern const Alangu msg1268;

// Source levels, pairs without result.
extern const Alangu msg1269;
extern const Alangu msg1270;
extern const Alangu msg1271;
extern const Alangu msg1272;
extern const Alangu msg1273;
extern const Alangu msg1274;

// Box of a read and write check: box lines 27 characters wide (the Italian msg1276 28).
extern const Alangu msg1275;
extern const Alangu msg1276;
extern const Alangu msg1277;
extern const Alangu msg1278;
extern const Alangu msg1279;
extern const Alangu msg1280;
extern const Alangu msg1281;

// Compressed binary results.
extern const Alangu msg1282;
extern const Alangu msg1283;
extern const Alangu msg1284;
extern const Alangu msg1285;
extern const Alangu msg1286;
extern const Alangu msg1287;
extern const Alangu msg1288;
extern const Alangu msg1289;
extern const Alangu msg1290;

// Path geometry.
extern const Alangu msg1291;
extern const Alangu msg1292;
extern const Alangu msg1293;
extern const Alangu msg1294;
extern const Alangu msg1295;
extern const Alangu msg1296;
extern const Alangu msg1297;

// Diagnostics of text reading, a file that cannot be opened for reading.
extern const Alangu msg1298;
extern const Alangu msg1299;
extern const Alangu msg1300;
extern const Alangu msg1301;
extern const Alangu msg1302;

// Progress and time lines, the words of the stage status file.
extern const Alangu msg1303;
extern const Alangu msg1304;
extern const Alangu msg1305;
extern const Alangu msg1306;
extern const Alangu msg1307;
extern const Alangu msg1308;
extern const Alangu msg1309;
extern const Alangu msg1310;
extern const Alangu msg1311;
extern const Alangu msg1312;
extern const Alangu msg1313;
extern const Alangu msg1314;
extern const Alangu msg1315;
extern const Alangu msg1316;
extern const Alangu msg1317;

// Convex hull.
extern const Alangu msg1318;
extern const Alangu msg1319;

// Ray tracing.
extern const Alangu msg1320;
extern const Alangu msg1321;
extern const Alangu msg1322;
extern const Alangu msg1323;
extern const Alangu msg1324;
extern const Alangu msg1325;
extern const Alangu msg1326;
extern const Alangu msg1327;
extern const Alangu msg1328;
extern const Alangu msg1329;
extern const Alangu msg1330;
extern const Alangu msg1331;
extern const Alangu msg1332;
extern const Alangu msg1333;
extern const Alangu msg1334;
extern const Alangu msg1335;
extern const Alangu msg1336;
extern const Alangu msg1337;
extern const Alangu msg1338;
extern const Alangu msg1339;
extern const Alangu msg1340;
extern const Alangu msg1341;
extern const Alangu msg1342;
extern const Alangu msg1343;
extern const Alangu msg1344;

// Next obstacle.
extern const Alangu msg1345;
extern const Alangu msg1346;
extern const Alangu msg1347;

// Forest and rock reflections.
extern const Alangu msg1348;
extern const Alangu msg1349;
extern const Alangu msg1350;
extern const Alangu msg1351;
extern const Alangu msg1352;
extern const Alangu msg1353;
extern const Alangu msg1354;
extern const Alangu msg1355;
extern const Alangu msg1356;
extern const Alangu msg1357;
extern const Alangu msg1358;
extern const Alangu msg1359;
extern const Alangu msg1360;
extern const Alangu msg1361;
extern const Alangu msg1362;
extern const Alangu msg1363;
extern const Alangu msg1364;
extern const Alangu msg1365;
extern const Alangu msg1366;
extern const Alangu msg1367;
extern const Alangu msg1368;
extern const Alangu msg1369;
extern const Alangu msg1370;
extern const Alangu msg1371;
extern const Alangu msg1372;
extern const Alangu msg1373;
extern const Alangu msg1374;
extern const Alangu msg1375;
extern const Alangu msg1376;

// Reflections at buildings and walls, visibility tables. The French and Italian texts of
// msg1377 and msg1378 name the number deleted (argument 1) before the number before the
// check (argument 0) and select them by index.
extern const Alangu msg1377;
extern const Alangu msg1378;
extern const Alangu msg1379;
extern const Alangu msg1380;
extern const Alangu msg1381;
extern const Alangu msg1382;
// The Italian text is empty, as in the original table: Italian runs log an empty line for it.
extern const Alangu msg1383;
extern const Alangu msg1384;
extern const Alangu msg1385;
extern const Alangu msg1386;
extern const Alangu msg1387;
extern const Alangu msg1388;
extern const Alangu msg1389;
extern const Alangu msg1390;
extern const Alangu msg1391;
extern const Alangu msg1392;
extern const Alangu msg1393;
extern const Alangu msg1394;
extern const Alangu msg1395;
extern const Alangu msg1396;
extern const Alangu msg1397;
extern const Alangu msg1398;
extern const Alangu msg1399;
extern const Alangu msg1400;
extern const Alangu msg1401;
extern const Alangu msg1402;
extern const Alangu msg1403;
extern const Alangu msg1404;
extern const Alangu msg1405;
extern const Alangu msg1406;

// Run summary and warning counters: labels 29 characters wide.
extern const Alangu msg1407;
extern const Alangu msg1408;
extern const Alangu msg1409;
extern const Alangu msg1410;
extern const Alangu msg1411;
extern const Alangu msg1412;
extern const Alangu msg1413;
extern const Alangu msg1414;
extern const Alangu msg1415;
extern const Alangu msg1416;
extern const Alangu msg1417;
extern const Alangu msg1418;

// Ground relief near sources.
extern const Alangu msg1419;
extern const Alangu msg1420;
extern const Alangu msg1421;
extern const Alangu msg1422;
extern const Alangu msg1423;
extern const Alangu msg1424;

// Lines of the title box (range checks, build switches): 53 characters wide (the Italian
// msg1425 52).
extern const Alangu msg1425;
extern const Alangu msg1426;
extern const Alangu msg1427;
extern const Alangu msg1428;
extern const Alangu msg1429;
extern const Alangu msg1430;
extern const Alangu msg1431;
extern const Alangu msg1432;
extern const Alangu msg1433;

// Syntax help: labels of 20 characters, so that values begin in column 21; continuation
// lines indented by 20 blanks, the mode lines by 30 with their "=" under the one of msg1445.
extern const Alangu msg1434;
extern const Alangu msg1435;
extern const Alangu msg1436;
extern const Alangu msg1437;
extern const Alangu msg1438;
extern const Alangu msg1439;
extern const Alangu msg1440;
extern const Alangu msg1441;
extern const Alangu msg1442;
extern const Alangu msg1443;
extern const Alangu msg1444;
extern const Alangu msg1445;
extern const Alangu msg1446;
extern const Alangu msg1447;
extern const Alangu msg1448;
extern const Alangu msg1449;

// Program-info text (labels of 21 characters, values in column 22), command-line errors.
extern const Alangu msg1450;
extern const Alangu msg1451;
extern const Alangu msg1452;
extern const Alangu msg1453;
extern const Alangu msg1454;
extern const Alangu msg1455;
extern const Alangu msg1456;
extern const Alangu msg1457;
extern const Alangu msg1458;
extern const Alangu msg1459;
extern const Alangu msg1460;
extern const Alangu msg1461;
extern const Alangu msg1462;
extern const Alangu msg1463;
extern const Alangu msg1464;
extern const Alangu msg1465;
extern const Alangu msg1466;
extern const Alangu msg1467;
extern const Alangu msg1468;

// Meteorology, receivers, reflection areas, no sources or no receivers.
extern const Alangu msg1469;
extern const Alangu msg1470;
extern const Alangu msg1471;
extern const Alangu msg1472;
extern const Alangu msg1473;
extern const Alangu msg1474;
extern const Alangu msg1475;
extern const Alangu msg1476;
extern const Alangu msg1477;
extern const Alangu msg1478;
extern const Alangu msg1479;
extern const Alangu msg1480;
extern const Alangu msg1481;
extern const Alangu msg1482;
extern const Alangu msg1483;
extern const Alangu msg1484;
extern const Alangu msg1485;
extern const Alangu msg1486;
extern const Alangu msg1487;
extern const Alangu msg1488;
extern const Alangu msg1489;

// Conversions between the coordinate frames LV03 and LV95.
extern const Alangu msg1490;
extern const Alangu msg1491;
extern const Alangu msg1492;
extern const Alangu msg1493;
extern const Alangu msg1494;
extern const Alangu msg1495;
extern const Alangu msg1496;
extern const Alangu msg1497;
extern const Alangu msg1498;
extern const Alangu msg1499;

// Later rows: step captions, keywords, sloped building areas, ground types, ESRI grids,
// cell sizes, doubled parameters, reflection segments, sound paths through openings.
extern const Alangu msg1500;
extern const Alangu msg1501;
extern const Alangu msg1502;
extern const Alangu msg1503;
extern const Alangu msg1504;
extern const Alangu msg1505;
extern const Alangu msg1506;
extern const Alangu msg1507;
extern const Alangu msg1508;
extern const Alangu msg1509;
extern const Alangu msg1510;
extern const Alangu msg1511;
extern const Alangu msg1512;
extern const Alangu msg1513;
extern const Alangu msg1514;
extern const Alangu msg1515;
extern const Alangu msg1516;
extern const Alangu msg1517;
extern const Alangu msg1518;
extern const Alangu msg1519;
extern const Alangu msg1520;
extern const Alangu msg1521;
extern const Alangu msg1522;
extern const Alangu msg1523;
extern const Alangu msg1524;
extern const Alangu msg1525;
extern const Alangu msg1526;
extern const Alangu msg1527;

// All rows of the table, in table order: the named rows, then the numbered rows by number,
// each suffixed row right after its base row.
const std::vector<MsgRow>& LanguageCommonRows();

// Developer dump of the table into "Messages.txt" in the current folder: msg0000 and msg0001
// in the three languages, one line per test argument, "Beginn der Meldungstexte" and a rule,
// then every row (see WriteMessageDump). Writes nothing when the file cannot be created.
void TestOutputAllMessages();
