// Every message row that the calculation libraries and the console programs may name must
// exist: each is referenced here by its name, so a missing row stops this test from
// building. At run time each reference must be the row of that name in its table's list.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"

namespace {

// The common table: the rows the shared library and every program use.
const MsgRow kCommonRefs[] = {
    {"msgParams", &msgParams}, {"msgFilePath", &msgFilePath}, {"msgStopped", &msgStopped},
    {"msgLoading", &msgLoading}, {"msgHasBeenRead", &msgHasBeenRead}, {"msgReadErr", &msgReadErr},
    {"msgWriteErr", &msgWriteErr}, {"msgCalcs", &msgCalcs}, {"msgRcv", &msgRcv},
    {"msgReceiver", &msgReceiver}, {"msgParamLacks", &msgParamLacks},
    {"msgParamFcreated", &msgParamFcreated}, {"msgErrInProc", &msgErrInProc},
    {"msgIntExpected", &msgIntExpected}, {"msgNumberExpected", &msgNumberExpected},
    {"msgNotFound", &msgNotFound}, {"msgFileNotFound", &msgFileNotFound}, {"msgFreq", &msgFreq},
    {"msgFreqs", &msgFreqs}, {"msgFreqHz", &msgFreqHz}, {"msgPolygon", &msgPolygon},
    {"msgExpected", &msgExpected}, {"msgElements", &msgElements}, {"msgIsEmpty", &msgIsEmpty},
    {"msgExact", &msgExact}, {"msgRecordsRead", &msgRecordsRead},
    {"msg0recordsFound", &msg0recordsFound}, {"msgOR", &msgOR}, {"msgSourceFile", &msgSourceFile},
    {"msgGapFile", &msgGapFile}, {"msgSurfaceFile", &msgSurfaceFile},
    {"msgAbsorbFile", &msgAbsorbFile}, {"msgBridgeFile", &msgBridgeFile}, {"msgBridge", &msgBridge},
    {"msgTunnelFile", &msgTunnelFile}, {"msgTunnel", &msgTunnel}, {"msgRight", &msgRight},
    {"msgLeft", &msgLeft}, {"msgSource", &msgSource}, {"msgAngle", &msgAngle},
    {"msgGround", &msgGround}, {"msgDefault", &msgDefault}, {"msgCalcResults", &msgCalcResults},
    {"msgReflector", &msgReflector}, {"msgReflForest", &msgReflForest},
    {"msgReflRock", &msgReflRock}, {"msgDirectView", &msgDirectView},
    {"msgReceiverR", &msgReceiverR}, {"msgReceiverF", &msgReceiverF},
    {"msgAttenuationDB", &msgAttenuationDB}, {"msgDay", &msgDay}, {"msgDays", &msgDays},
    {"msgHour", &msgHour}, {"msgHours", &msgHours}, {"msgMinute", &msgMinute},
    {"msgMinutes", &msgMinutes}, {"msgSecond", &msgSecond}, {"msgSeconds", &msgSeconds},
    {"msgRay", &msgRay}, {"msgIteration", &msgIteration}, {"msgSurface", &msgSurface},
    {"msgCalcIncohe", &msgCalcIncohe}, {"msgCalcCoherent", &msgCalcCoherent},
    {"msgBegin", &msgBegin}, {"msgEnd", &msgEnd}, {"msgDone", &msgDone},
    {"msgConsole", &msgConsole}, {"msgNotSupported", &msgNotSupported},
    {"msgUnknownBuildTool", &msgUnknownBuildTool}, {"msgDoublePrec", &msgDoublePrec},
    {"msgSinglePrec", &msgSinglePrec}, {"msgObstacle", &msgObstacle}, {"msgBuild", &msgBuild},
    {"msgWall", &msgWall}, {"msgDetail", &msgDetail}, {"msgOverview", &msgOverview},
    {"msgComment", &msgComment}, {"msgBadErrReading", &msgBadErrReading}, {"msgYes", &msgYes},
    {"msgNo", &msgNo}, {"msgCancel", &msgCancel}, {"msgYesAll", &msgYesAll}, {"msgOK", &msgOK},
    {"msgError", &msgError}, {"msgSuccess", &msgSuccess}, {"msgNotExist", &msgNotExist},
    {"msgAskOverwrite", &msgAskOverwrite}, {"msgAskDelAll", &msgAskDelAll},
    {"msgCreateSubDir", &msgCreateSubDir}, {"msgDir", &msgDir}, {"msgLV95", &msgLV95},
    {"msgLV03", &msgLV03}, {"msgRelief", &msgRelief}, {"msgWARN", &msgWARN},
    {"msgTrees", &msgTrees}, {"msgForestRefl", &msgForestRefl}, {"msgRockRefl", &msgRockRefl},
    {"msgDirectSound", &msgDirectSound}, {"msg0000", &msg0000}, {"msg0001", &msg0001},
    {"msg1000", &msg1000}, {"msg1001", &msg1001}, {"msg1002", &msg1002}, {"msg1003", &msg1003},
    {"msg1004", &msg1004}, {"msg1005", &msg1005}, {"msg1006", &msg1006}, {"msg1007", &msg1007},
    {"msg1008", &msg1008}, {"msg1009", &msg1009}, {"msg1010", &msg1010}, {"msg1011", &msg1011},
    {"msg1012", &msg1012}, {"msg1013", &msg1013}, {"msg1014", &msg1014}, {"msg1015", &msg1015},
    {"msg1016", &msg1016}, {"msg1017", &msg1017}, {"msg1018", &msg1018}, {"msg1019", &msg1019},
    {"msg1020", &msg1020}, {"msg1021", &msg1021}, {"msg1022", &msg1022}, {"msg1023", &msg1023},
    {"msg1024", &msg1024}, {"msg1025", &msg1025}, {"msg1026", &msg1026}, {"msg1027", &msg1027},
    {"msg1028", &msg1028}, {"msg1029", &msg1029}, {"msg1030", &msg1030}, {"msg1031", &msg1031},
    {"msg1032", &msg1032}, {"msg1033", &msg1033}, {"msg1034", &msg1034}, {"msg1035", &msg1035},
    {"msg1036", &msg1036}, {"msg1037", &msg1037}, {"msg1038", &msg1038}, {"msg1039", &msg1039},
    {"msg1040", &msg1040}, {"msg1041", &msg1041}, {"msg1042", &msg1042}, {"msg1043", &msg1043},
    {"msg1044", &msg1044}, {"msg1045", &msg1045}, {"msg1046", &msg1046}, {"msg1047", &msg1047},
    {"msg1048", &msg1048}, {"msg1049", &msg1049}, {"msg1050", &msg1050}, {"msg1051", &msg1051},
    {"msg1052", &msg1052}, {"msg1053", &msg1053}, {"msg1054", &msg1054}, {"msg1055", &msg1055},
    {"msg1056", &msg1056}, {"msg1057", &msg1057}, {"msg1058", &msg1058}, {"msg1059", &msg1059},
    {"msg1060", &msg1060}, {"msg1061", &msg1061}, {"msg1062", &msg1062}, {"msg1063", &msg1063},
    {"msg1064", &msg1064}, {"msg1065", &msg1065}, {"msg1066", &msg1066}, {"msg1067", &msg1067},
    {"msg1068", &msg1068}, {"msg1068a", &msg1068a}, {"msg1069", &msg1069}, {"msg1070", &msg1070},
    {"msg1071", &msg1071}, {"msg1072", &msg1072}, {"msg1073", &msg1073}, {"msg1074", &msg1074},
    {"msg1075", &msg1075}, {"msg1076", &msg1076}, {"msg1077", &msg1077}, {"msg1078", &msg1078},
    {"msg1079", &msg1079}, {"msg1080", &msg1080}, {"msg1081", &msg1081}, {"msg1082", &msg1082},
    {"msg1083", &msg1083}, {"msg1084", &msg1084}, {"msg1085", &msg1085}, {"msg1086", &msg1086},
    {"msg1087", &msg1087}, {"msg1088", &msg1088}, {"msg1089", &msg1089}, {"msg1090", &msg1090},
    {"msg1091", &msg1091}, {"msg1092", &msg1092}, {"msg1093", &msg1093}, {"msg1094", &msg1094},
    {"msg1095", &msg1095}, {"msg1096", &msg1096}, {"msg1097", &msg1097}, {"msg1098", &msg1098},
    {"msg1099", &msg1099}, {"msg1100", &msg1100}, {"msg1101", &msg1101}, {"msg1102", &msg1102},
    {"msg1103", &msg1103}, {"msg1104", &msg1104}, {"msg1105", &msg1105}, {"msg1106", &msg1106},
    {"msg1107", &msg1107}, {"msg1108", &msg1108}, {"msg1109", &msg1109}, {"msg1110", &msg1110},
    {"msg1112", &msg1112}, {"msg1113", &msg1113}, {"msg1114", &msg1114}, {"msg1115", &msg1115},
    {"msg1116", &msg1116}, {"msg1117", &msg1117}, {"msg1118", &msg1118}, {"msg1119", &msg1119},
    {"msg1120", &msg1120}, {"msg1121", &msg1121}, {"msg1122", &msg1122}, {"msg1123", &msg1123},
    {"msg1124", &msg1124}, {"msg1125", &msg1125}, {"msg1126", &msg1126}, {"msg1126a", &msg1126a},
    {"msg1126b", &msg1126b}, {"msg1127", &msg1127}, {"msg1128", &msg1128}, {"msg1129", &msg1129},
    {"msg1130", &msg1130}, {"msg1131", &msg1131}, {"msg1132", &msg1132}, {"msg1133", &msg1133},
    {"msg1136", &msg1136}, {"msg1137", &msg1137}, {"msg1138", &msg1138}, {"msg1139", &msg1139},
    {"msg1140", &msg1140}, {"msg1141", &msg1141}, {"msg1142", &msg1142}, {"msg1143", &msg1143},
    {"msg1144", &msg1144}, {"msg1145", &msg1145}, {"msg1146", &msg1146}, {"msg1147", &msg1147},
    {"msg1148", &msg1148}, {"msg1149", &msg1149}, {"msg1150", &msg1150}, {"msg1151", &msg1151},
    {"msg1152", &msg1152}, {"msg1153", &msg1153}, {"msg1154", &msg1154}, {"msg1155", &msg1155},
    {"msg1156", &msg1156}, {"msg1157", &msg1157}, {"msg1158", &msg1158}, {"msg1159", &msg1159},
    {"msg1160", &msg1160}, {"msg1161", &msg1161}, {"msg1162", &msg1162}, {"msg1163", &msg1163},
    {"msg1164", &msg1164}, {"msg1165", &msg1165}, {"msg1166", &msg1166}, {"msg1167", &msg1167},
    {"msg1168", &msg1168}, {"msg1169", &msg1169}, {"msg1170", &msg1170}, {"msg1171", &msg1171},
    {"msg1172", &msg1172}, {"msg1173", &msg1173}, {"msg1174", &msg1174}, {"msg1175", &msg1175},
    {"msg1176", &msg1176}, {"msg1177", &msg1177}, {"msg1178", &msg1178}, {"msg1179", &msg1179},
    {"msg1180", &msg1180}, {"msg1181", &msg1181}, {"msg1182", &msg1182}, {"msg1183", &msg1183},
    {"msg1184", &msg1184}, {"msg1185", &msg1185}, {"msg1186", &msg1186}, {"msg1187", &msg1187},
    {"msg1188", &msg1188}, {"msg1189", &msg1189}, {"msg1190", &msg1190}, {"msg1191", &msg1191},
    {"msg1192", &msg1192}, {"msg1193", &msg1193}, {"msg1194", &msg1194}, {"msg1195", &msg1195},
    {"msg1196", &msg1196}, {"msg1197", &msg1197}, {"msg1198", &msg1198}, {"msg1199", &msg1199},
    {"msg1200", &msg1200}, {"msg1201", &msg1201}, {"msg1202", &msg1202}, {"msg1203", &msg1203},
    {"msg1204", &msg1204}, {"msg1205", &msg1205}, {"msg1206", &msg1206}, {"msg1207", &msg1207},
    {"msg1208", &msg1208}, {"msg1209", &msg1209}, {"msg1210", &msg1210}, {"msg1211", &msg1211},
    {"msg1212", &msg1212}, {"msg1213", &msg1213}, {"msg1214", &msg1214}, {"msg1215", &msg1215},
    {"msg1216", &msg1216}, {"msg1217", &msg1217}, {"msg1218", &msg1218}, {"msg1219", &msg1219},
    {"msg1220", &msg1220}, {"msg1221", &msg1221}, {"msg1222", &msg1222}, {"msg1223", &msg1223},
    {"msg1224", &msg1224}, {"msg1225", &msg1225}, {"msg1226", &msg1226}, {"msg1227", &msg1227},
    {"msg1228", &msg1228}, {"msg1229", &msg1229}, {"msg1230", &msg1230}, {"msg1231", &msg1231},
    {"msg1232", &msg1232}, {"msg1233", &msg1233}, {"msg1234", &msg1234}, {"msg1235", &msg1235},
    {"msg1236", &msg1236}, {"msg1237", &msg1237}, {"msg1238", &msg1238}, {"msg1239", &msg1239},
    {"msg1240", &msg1240}, {"msg1241", &msg1241}, {"msg1242", &msg1242}, {"msg1243", &msg1243},
    {"msg1244", &msg1244}, {"msg1245", &msg1245}, {"msg1246", &msg1246}, {"msg1247", &msg1247},
    {"msg1248", &msg1248}, {"msg1249", &msg1249}, {"msg1250", &msg1250}, {"msg1251", &msg1251},
    {"msg1252", &msg1252}, {"msg1253", &msg1253}, {"msg1254", &msg1254}, {"msg1255", &msg1255},
    {"msg1256", &msg1256}, {"msg1257", &msg1257}, {"msg1258", &msg1258}, {"msg1259", &msg1259},
    {"msg1260", &msg1260}, {"msg1261", &msg1261}, {"msg1262", &msg1262}, {"msg1263", &msg1263},
    {"msg1263a", &msg1263a}, {"msg1264", &msg1264}, {"msg1265", &msg1265}, {"msg1266", &msg1266},
    {"msg1267", &msg1267}, {"msg1268", &msg1268}, {"msg1269", &msg1269}, {"msg1270", &msg1270},
    {"msg1271", &msg1271}, {"msg1272", &msg1272}, {"msg1273", &msg1273}, {"msg1274", &msg1274},
    {"msg1275", &msg1275}, {"msg1276", &msg1276}, {"msg1277", &msg1277}, {"msg1278", &msg1278},
    {"msg1279", &msg1279}, {"msg1280", &msg1280}, {"msg1281", &msg1281}, {"msg1282", &msg1282},
    {"msg1283", &msg1283}, {"msg1284", &msg1284}, {"msg1285", &msg1285}, {"msg1286", &msg1286},
    {"msg1287", &msg1287}, {"msg1288", &msg1288}, {"msg1289", &msg1289}, {"msg1290", &msg1290},
    {"msg1291", &msg1291}, {"msg1292", &msg1292}, {"msg1293", &msg1293}, {"msg1294", &msg1294},
    {"msg1295", &msg1295}, {"msg1296", &msg1296}, {"msg1297", &msg1297}, {"msg1298", &msg1298},
    {"msg1299", &msg1299}, {"msg1300", &msg1300}, {"msg1301", &msg1301}, {"msg1302", &msg1302},
    {"msg1303", &msg1303}, {"msg1304", &msg1304}, {"msg1305", &msg1305}, {"msg1306", &msg1306},
    {"msg1307", &msg1307}, {"msg1308", &msg1308}, {"msg1309", &msg1309}, {"msg1310", &msg1310},
    {"msg1311", &msg1311}, {"msg1312", &msg1312}, {"msg1313", &msg1313}, {"msg1314", &msg1314},
    {"msg1315", &msg1315}, {"msg1316", &msg1316}, {"msg1317", &msg1317}, {"msg1318", &msg1318},
    {"msg1319", &msg1319}, {"msg1320", &msg1320}, {"msg1321", &msg1321}, {"msg1322", &msg1322},
    {"msg1323", &msg1323}, {"msg1324", &msg1324}, {"msg1325", &msg1325}, {"msg1326", &msg1326},
    {"msg1327", &msg1327}, {"msg1328", &msg1328}, {"msg1329", &msg1329}, {"msg1330", &msg1330},
    {"msg1331", &msg1331}, {"msg1332", &msg1332}, {"msg1333", &msg1333}, {"msg1334", &msg1334},
    {"msg1335", &msg1335}, {"msg1336", &msg1336}, {"msg1337", &msg1337}, {"msg1338", &msg1338},
    {"msg1339", &msg1339}, {"msg1340", &msg1340}, {"msg1341", &msg1341}, {"msg1342", &msg1342},
    {"msg1343", &msg1343}, {"msg1344", &msg1344}, {"msg1345", &msg1345}, {"msg1346", &msg1346},
    {"msg1347", &msg1347}, {"msg1348", &msg1348}, {"msg1349", &msg1349}, {"msg1350", &msg1350},
    {"msg1351", &msg1351}, {"msg1352", &msg1352}, {"msg1353", &msg1353}, {"msg1354", &msg1354},
    {"msg1355", &msg1355}, {"msg1356", &msg1356}, {"msg1357", &msg1357}, {"msg1358", &msg1358},
    {"msg1359", &msg1359}, {"msg1360", &msg1360}, {"msg1361", &msg1361}, {"msg1362", &msg1362},
    {"msg1363", &msg1363}, {"msg1364", &msg1364}, {"msg1365", &msg1365}, {"msg1366", &msg1366},
    {"msg1367", &msg1367}, {"msg1368", &msg1368}, {"msg1369", &msg1369}, {"msg1370", &msg1370},
    {"msg1371", &msg1371}, {"msg1372", &msg1372}, {"msg1373", &msg1373}, {"msg1374", &msg1374},
    {"msg1375", &msg1375}, {"msg1376", &msg1376}, {"msg1377", &msg1377}, {"msg1378", &msg1378},
    {"msg1379", &msg1379}, {"msg1380", &msg1380}, {"msg1381", &msg1381}, {"msg1382", &msg1382},
    {"msg1383", &msg1383}, {"msg1384", &msg1384}, {"msg1385", &msg1385}, {"msg1386", &msg1386},
    {"msg1387", &msg1387}, {"msg1388", &msg1388}, {"msg1389", &msg1389}, {"msg1390", &msg1390},
    {"msg1391", &msg1391}, {"msg1392", &msg1392}, {"msg1393", &msg1393}, {"msg1394", &msg1394},
    {"msg1395", &msg1395}, {"msg1396", &msg1396}, {"msg1397", &msg1397}, {"msg1398", &msg1398},
    {"msg1399", &msg1399}, {"msg1400", &msg1400}, {"msg1401", &msg1401}, {"msg1402", &msg1402},
    {"msg1403", &msg1403}, {"msg1404", &msg1404}, {"msg1405", &msg1405}, {"msg1406", &msg1406},
    {"msg1407", &msg1407}, {"msg1408", &msg1408}, {"msg1409", &msg1409}, {"msg1410", &msg1410},
    {"msg1411", &msg1411}, {"msg1412", &msg1412}, {"msg1413", &msg1413}, {"msg1414", &msg1414},
    {"msg1415", &msg1415}, {"msg1416", &msg1416}, {"msg1417", &msg1417}, {"msg1418", &msg1418},
    {"msg1419", &msg1419}, {"msg1420", &msg1420}, {"msg1421", &msg1421}, {"msg1422", &msg1422},
    {"msg1423", &msg1423}, {"msg1424", &msg1424}, {"msg1425", &msg1425}, {"msg1426", &msg1426},
    {"msg1427", &msg1427}, {"msg1428", &msg1428}, {"msg1429", &msg1429}, {"msg1430", &msg1430},
    {"msg1431", &msg1431}, {"msg1432", &msg1432}, {"msg1433", &msg1433}, {"msg1434", &msg1434},
    {"msg1435", &msg1435}, {"msg1436", &msg1436}, {"msg1437", &msg1437}, {"msg1438", &msg1438},
    {"msg1439", &msg1439}, {"msg1440", &msg1440}, {"msg1441", &msg1441}, {"msg1442", &msg1442},
    {"msg1443", &msg1443}, {"msg1444", &msg1444}, {"msg1445", &msg1445}, {"msg1446", &msg1446},
    {"msg1447", &msg1447}, {"msg1448", &msg1448}, {"msg1449", &msg1449}, {"msg1450", &msg1450},
    {"msg1451", &msg1451}, {"msg1452", &msg1452}, {"msg1453", &msg1453}, {"msg1454", &msg1454},
    {"msg1455", &msg1455}, {"msg1456", &msg1456}, {"msg1457", &msg1457}, {"msg1458", &msg1458},
    {"msg1459", &msg1459}, {"msg1460", &msg1460}, {"msg1461", &msg1461}, {"msg1462", &msg1462},
    {"msg1463", &msg1463}, {"msg1464", &msg1464}, {"msg1465", &msg1465}, {"msg1466", &msg1466},
    {"msg1467", &msg1467}, {"msg1468", &msg1468}, {"msg1469", &msg1469}, {"msg1470", &msg1470},
    {"msg1471", &msg1471}, {"msg1472", &msg1472}, {"msg1473", &msg1473}, {"msg1474", &msg1474},
    {"msg1475", &msg1475}, {"msg1476", &msg1476}, {"msg1477", &msg1477}, {"msg1478", &msg1478},
    {"msg1479", &msg1479}, {"msg1480", &msg1480}, {"msg1481", &msg1481}, {"msg1482", &msg1482},
    {"msg1483", &msg1483}, {"msg1484", &msg1484}, {"msg1485", &msg1485}, {"msg1486", &msg1486},
    {"msg1487", &msg1487}, {"msg1488", &msg1488}, {"msg1489", &msg1489}, {"msg1490", &msg1490},
    {"msg1491", &msg1491}, {"msg1492", &msg1492}, {"msg1493", &msg1493}, {"msg1494", &msg1494},
    {"msg1495", &msg1495}, {"msg1496", &msg1496}, {"msg1497", &msg1497}, {"msg1498", &msg1498},
    {"msg1499", &msg1499}, {"msg1500", &msg1500}, {"msg1501", &msg1501}, {"msg1502", &msg1502},
    {"msg1503", &msg1503}, {"msg1504", &msg1504}, {"msg1505", &msg1505}, {"msg1506", &msg1506},
    {"msg1507", &msg1507}, {"msg1508", &msg1508}, {"msg1509", &msg1509}, {"msg1510", &msg1510},
    {"msg1511", &msg1511}, {"msg1512", &msg1512}, {"msg1513", &msg1513}, {"msg1514", &msg1514},
    {"msg1515", &msg1515}, {"msg1516", &msg1516}, {"msg1517", &msg1517}, {"msg1518", &msg1518},
    {"msg1519", &msg1519}, {"msg1520", &msg1520}, {"msg1521", &msg1521}, {"msg1522", &msg1522},
    {"msg1523", &msg1523}, {"msg1524", &msg1524}, {"msg1525", &msg1525}, {"msg1526", &msg1526},
    {"msg1527", &msg1527},
};

// The shooting-noise table.
const MsgRow kTeskRefs[] = {
    {"msgArm", &msgArm}, {"msgElevation", &msgElevation}, {"msg4000", &msg4000},
    {"msg4001", &msg4001}, {"msg4002", &msg4002}, {"msg4003", &msg4003}, {"msg4004", &msg4004},
    {"msg4005", &msg4005}, {"msg4006", &msg4006}, {"msg4007", &msg4007}, {"msg4008", &msg4008},
    {"msg4009", &msg4009}, {"msg4010", &msg4010}, {"msg4011", &msg4011}, {"msg4012", &msg4012},
    {"msg4013", &msg4013}, {"msg4014", &msg4014}, {"msg4015", &msg4015}, {"msg4016", &msg4016},
    {"msg4017", &msg4017}, {"msg4018", &msg4018}, {"msg4019", &msg4019}, {"msg4020", &msg4020},
    {"msg4021", &msg4021}, {"msg4022", &msg4022}, {"msg4023", &msg4023}, {"msg4024", &msg4024},
    {"msg4025", &msg4025}, {"msg4026", &msg4026}, {"msg4027", &msg4027}, {"msg4028", &msg4028},
    {"msg4029", &msg4029}, {"msg4030", &msg4030}, {"msg4031", &msg4031}, {"msg4032", &msg4032},
    {"msg4033", &msg4033}, {"msg4034", &msg4034}, {"msg4035", &msg4035}, {"msg4036", &msg4036},
    {"msg4037", &msg4037}, {"msg4038", &msg4038}, {"msg4039", &msg4039}, {"msg4040", &msg4040},
    {"msg4041", &msg4041}, {"msg4042", &msg4042}, {"msg4043", &msg4043}, {"msg4044", &msg4044},
    {"msg4045", &msg4045}, {"msg4046", &msg4046}, {"msg4047", &msg4047}, {"msg4048", &msg4048},
    {"msg4049", &msg4049}, {"msg4050", &msg4050}, {"msg4051", &msg4051}, {"msg4052", &msg4052},
    {"msg4053", &msg4053}, {"msg4054", &msg4054}, {"msg4055", &msg4055}, {"msg4056", &msg4056},
    {"msg4057", &msg4057}, {"msg4058", &msg4058}, {"msg4059", &msg4059}, {"msg4060", &msg4060},
    {"msg4061", &msg4061}, {"msg4062", &msg4062}, {"msg4063", &msg4063}, {"msg4064", &msg4064},
    {"msg4065", &msg4065}, {"msg4066", &msg4066}, {"msg4067", &msg4067}, {"msg4068", &msg4068},
    {"msg4069", &msg4069}, {"msg4070", &msg4070}, {"msg4071", &msg4071}, {"msg4072", &msg4072},
    {"msg4073", &msg4073}, {"msg4074", &msg4074}, {"msg4075", &msg4075}, {"msg4076", &msg4076},
    {"msg4077", &msg4077}, {"msg4078", &msg4078}, {"msg4079", &msg4079}, {"msg4080", &msg4080},
    {"msg4081", &msg4081}, {"msg4082", &msg4082}, {"msg4083", &msg4083}, {"msg4084", &msg4084},
    {"msg4085", &msg4085}, {"msg4086", &msg4086}, {"msg4087", &msg4087}, {"msg4088", &msg4088},
    {"msg4089", &msg4089}, {"msg4090", &msg4090}, {"msg4091", &msg4091}, {"msg4092", &msg4092},
    {"msg4093", &msg4093}, {"msg4094", &msg4094}, {"msg4095", &msg4095}, {"msg4096", &msg4096},
    {"msg4097", &msg4097}, {"msg4098", &msg4098}, {"msg4099", &msg4099}, {"msg4100", &msg4100},
    {"msg4101", &msg4101}, {"msg4102", &msg4102}, {"msg4103", &msg4103}, {"msg4104", &msg4104},
    {"msg4105", &msg4105}, {"msg4106", &msg4106}, {"msg4107", &msg4107}, {"msg4108", &msg4108},
    {"msg4109", &msg4109}, {"msg4110", &msg4110}, {"msg4111", &msg4111}, {"msg4112", &msg4112},
    {"msg4113", &msg4113}, {"msg4114", &msg4114}, {"msg4115", &msg4115}, {"msg4116", &msg4116},
    {"msg4117", &msg4117}, {"msg4118", &msg4118}, {"msg4119", &msg4119}, {"msg4120", &msg4120},
    {"msg4121", &msg4121}, {"msg4122", &msg4122}, {"msg4123", &msg4123}, {"msg4124", &msg4124},
    {"msg4125", &msg4125}, {"msg4126", &msg4126}, {"msg4127", &msg4127}, {"msg4128", &msg4128},
    {"msg4128a", &msg4128a}, {"msg4129", &msg4129}, {"msg4130", &msg4130}, {"msg4131", &msg4131},
    {"msg4132", &msg4132}, {"msg4133", &msg4133}, {"msg4134", &msg4134}, {"msg4135", &msg4135},
    {"msg4136", &msg4136}, {"msg4137", &msg4137}, {"msg4138", &msg4138}, {"msg4139", &msg4139},
    {"msg4140", &msg4140}, {"msg4141", &msg4141}, {"msg4142", &msg4142}, {"msg4143", &msg4143},
    {"msg4144", &msg4144}, {"msg4145", &msg4145}, {"msg4146", &msg4146}, {"msg4147", &msg4147},
    {"msg4148", &msg4148}, {"msg4149", &msg4149}, {"msg4150", &msg4150}, {"msg4151", &msg4151},
    {"msg4152", &msg4152}, {"msg4153", &msg4153}, {"msg4154", &msg4154}, {"msg4155", &msg4155},
    {"msg4156", &msg4156}, {"msg4157", &msg4157}, {"msg4158", &msg4158}, {"msg4159", &msg4159},
    {"msg4160", &msg4160}, {"msg4161", &msg4161}, {"msg4162", &msg4162}, {"msg4163", &msg4163},
    {"msg4164", &msg4164}, {"msg4165", &msg4165}, {"msg4166", &msg4166}, {"msg4167", &msg4167},
    {"msg4168", &msg4168}, {"msg4169", &msg4169}, {"msg4170", &msg4170}, {"msg4171", &msg4171},
    {"msg4172", &msg4172}, {"msg4173", &msg4173}, {"msg4174", &msg4174}, {"msg4175", &msg4175},
    {"msg4176", &msg4176}, {"msg4177", &msg4177}, {"msg4178", &msg4178}, {"msg4179", &msg4179},
    {"msg4180", &msg4180}, {"msg4181", &msg4181}, {"msg4182", &msg4182}, {"msg4183", &msg4183},
    {"msg4184", &msg4184}, {"msg4185", &msg4185}, {"msg4186", &msg4186}, {"msg4187", &msg4187},
    {"msg4188", &msg4188}, {"msg4189", &msg4189}, {"msg4190", &msg4190}, {"msg4191", &msg4191},
    {"msg4192", &msg4192}, {"msg4193", &msg4193}, {"msg4194", &msg4194}, {"msg4195", &msg4195},
    {"msg4196", &msg4196}, {"msg4197", &msg4197}, {"msg4198", &msg4198}, {"msg4199", &msg4199},
    {"msg4200", &msg4200}, {"msg4201", &msg4201}, {"msg4202", &msg4202}, {"msg4203", &msg4203},
    {"msg4204", &msg4204}, {"msg4205", &msg4205}, {"msg4206", &msg4206}, {"msg4207", &msg4207},
    {"msg4208", &msg4208}, {"msg4209", &msg4209}, {"msg4210", &msg4210}, {"msg4211", &msg4211},
    {"msg4212", &msg4212}, {"msg4213", &msg4213}, {"msg4214", &msg4214}, {"msg4215", &msg4215},
    {"msg4216", &msg4216}, {"msg4217", &msg4217}, {"msg4218", &msg4218}, {"msg4219", &msg4219},
    {"msg4220", &msg4220}, {"msg4221", &msg4221}, {"msg4222", &msg4222}, {"msg4223", &msg4223},
    {"msg4224", &msg4224}, {"msg4225", &msg4225}, {"msg4226", &msg4226}, {"msg4227", &msg4227},
    {"msg4228", &msg4228}, {"msg4229", &msg4229}, {"msg4230", &msg4230}, {"msg4231", &msg4231},
    {"msg4232", &msg4232}, {"msg4233", &msg4233}, {"msg4234", &msg4234}, {"msg4235", &msg4235},
    {"msg4236", &msg4236}, {"msg4237", &msg4237}, {"msg4238", &msg4238}, {"msg4239", &msg4239},
    {"msg4240", &msg4240}, {"msg4241", &msg4241}, {"msg4242", &msg4242}, {"msg4243", &msg4243},
    {"msg4244", &msg4244}, {"msg4245", &msg4245}, {"msg4246", &msg4246}, {"msg4247", &msg4247},
    {"msg4248", &msg4248}, {"msg4249", &msg4249}, {"msg4250", &msg4250}, {"msg4251", &msg4251},
    {"msg4252", &msg4252}, {"msg4253", &msg4253}, {"msg4254", &msg4254}, {"msg4255", &msg4255},
    {"msg4256", &msg4256}, {"msg4257", &msg4257}, {"msg4258", &msg4258}, {"msg4259", &msg4259},
    {"msg4260", &msg4260}, {"msg4261", &msg4261}, {"msg4262", &msg4262}, {"msg4263", &msg4263},
    {"msg4264", &msg4264}, {"msg4265", &msg4265}, {"msg4265a", &msg4265a}, {"msg4266", &msg4266},
    {"msg4267", &msg4267}, {"msg4268", &msg4268}, {"msg4269", &msg4269}, {"msg4270", &msg4270},
    {"msg4271", &msg4271}, {"msg4272", &msg4272}, {"msg4273", &msg4273}, {"msg4274", &msg4274},
    {"msg4275", &msg4275}, {"msg4276", &msg4276}, {"msg4277", &msg4277}, {"msg4278", &msg4278},
    {"msg4279", &msg4279}, {"msg4280", &msg4280}, {"msg4281", &msg4281}, {"msg4282", &msg4282},
    {"msg4283", &msg4283}, {"msg4284", &msg4284}, {"msg4285", &msg4285}, {"msg4286", &msg4286},
    {"msg4287", &msg4287}, {"msg4288", &msg4288}, {"msg4289", &msg4289}, {"msg4290", &msg4290},
    {"msg4291", &msg4291}, {"msg4292", &msg4292}, {"msg4293", &msg4293}, {"msg4294", &msg4294},
    {"msg4295", &msg4295}, {"msg4296", &msg4296}, {"msg4297", &msg4297}, {"msg4298", &msg4298},
    {"msg4299", &msg4299}, {"msg4300", &msg4300}, {"msg4301", &msg4301}, {"msg4302", &msg4302},
    {"msg4303", &msg4303}, {"msg4304", &msg4304}, {"msg4305", &msg4305}, {"msg4306", &msg4306},
    {"msg4307", &msg4307}, {"msg4308", &msg4308}, {"msg4309", &msg4309}, {"msg4310", &msg4310},
    {"msg4311", &msg4311}, {"msg4312", &msg4312}, {"msg4313", &msg4313}, {"msg4314", &msg4314},
    {"msg4315", &msg4315}, {"msg4316", &msg4316}, {"msg4317", &msg4317}, {"msg4318", &msg4318},
    {"msg4319", &msg4319}, {"msg4320", &msg4320}, {"msg4321", &msg4321}, {"msg4322", &msg4322},
    {"msg4323", &msg4323}, {"msg4324", &msg4324}, {"msg4325", &msg4325}, {"msg4326", &msg4326},
    {"msg4327", &msg4327}, {"msg4328", &msg4328}, {"msg4329", &msg4329}, {"msg4330", &msg4330},
    {"msg4331", &msg4331}, {"msg4332", &msg4332}, {"msg4333", &msg4333}, {"msg4334", &msg4334},
    {"msg4335", &msg4335}, {"msg4336", &msg4336}, {"msg4337", &msg4337},
};

// The rating-level table.
const MsgRow kTeskLrRefs[] = {
    {"msg7000", &msg7000}, {"msg7001", &msg7001}, {"msg7002", &msg7002}, {"msg7003", &msg7003},
    {"msg7004", &msg7004}, {"msg7005", &msg7005}, {"msg7006", &msg7006}, {"msg7007", &msg7007},
    {"msg7008", &msg7008}, {"msg7009", &msg7009}, {"msg7010", &msg7010}, {"msg7011", &msg7011},
    {"msg7012", &msg7012}, {"msg7013", &msg7013}, {"msg7014", &msg7014}, {"msg7015", &msg7015},
    {"msg7016", &msg7016}, {"msg7017", &msg7017}, {"msg7018", &msg7018}, {"msg7019", &msg7019},
    {"msg7020", &msg7020}, {"msg7020a", &msg7020a}, {"msg7020b", &msg7020b}, {"msg7021", &msg7021},
    {"msg7022", &msg7022}, {"msg7023", &msg7023}, {"msg7024", &msg7024}, {"msg7025", &msg7025},
    {"msg7026", &msg7026}, {"msg7027", &msg7027}, {"msg7028", &msg7028}, {"msg7029", &msg7029},
    {"msg7030", &msg7030}, {"msg7031", &msg7031}, {"msg7032", &msg7032}, {"msg7033", &msg7033},
    {"msg7034", &msg7034}, {"msg7035", &msg7035}, {"msg7036", &msg7036}, {"msg7037", &msg7037},
    {"msg7038", &msg7038}, {"msg7039", &msg7039}, {"msg7040", &msg7040}, {"msg7041", &msg7041},
    {"msg7042", &msg7042}, {"msg7043", &msg7043}, {"msg7044", &msg7044}, {"msg7045", &msg7045},
    {"msg7046", &msg7046}, {"msg7046a", &msg7046a}, {"msg7047", &msg7047}, {"msg7048", &msg7048},
    {"msg7049", &msg7049}, {"msg7050", &msg7050}, {"msg7051", &msg7051}, {"msg7052", &msg7052},
    {"msg7053", &msg7053}, {"msg7054", &msg7054}, {"msg7055", &msg7055}, {"msg7056", &msg7056},
    {"msg7057", &msg7057}, {"msg7058", &msg7058}, {"msg7059", &msg7059}, {"msg7060", &msg7060},
    {"msg7061", &msg7061}, {"msg7062", &msg7062}, {"msg7063", &msg7063}, {"msg7064", &msg7064},
    {"msg7065", &msg7065}, {"msg7066", &msg7066},
};

// The front-end rows that the GIS exchange, the operating-data files and the parameter
// check use; the rows only the front end's forms show are not listed.
const MsgRow kGuiRefs[] = {
    {"msg8010", &msg8010}, {"msg8302", &msg8302}, {"msg8303", &msg8303}, {"msg8304", &msg8304},
    {"msg8305", &msg8305}, {"msg8306", &msg8306}, {"msg8307", &msg8307}, {"msg8308", &msg8308},
    {"msg8309", &msg8309}, {"msg8310", &msg8310}, {"msg8311", &msg8311}, {"msg8316", &msg8316},
    {"msg8317", &msg8317}, {"msg8318", &msg8318}, {"msg8319", &msg8319}, {"msg8333", &msg8333},
    {"msg8334", &msg8334}, {"msg8335", &msg8335}, {"msg8336", &msg8336}, {"msg8337", &msg8337},
    {"msg8338", &msg8338}, {"msg8339", &msg8339}, {"msg8340", &msg8340}, {"msg8341", &msg8341},
    {"msg8342", &msg8342}, {"msg8343", &msg8343}, {"msg8344", &msg8344}, {"msg8345", &msg8345},
    {"msg8346", &msg8346}, {"msg8347", &msg8347}, {"msg8348", &msg8348}, {"msg8349", &msg8349},
    {"msg8350", &msg8350}, {"msg8351", &msg8351}, {"msg8352", &msg8352}, {"msg8353", &msg8353},
    {"msg8354", &msg8354}, {"msg8355", &msg8355}, {"msg8356", &msg8356}, {"msg8357", &msg8357},
    {"msg8358", &msg8358}, {"msg8359", &msg8359}, {"msg8499", &msg8499}, {"msg8500", &msg8500},
    {"msg8501", &msg8501}, {"msg8502", &msg8502}, {"msg8503", &msg8503}, {"msg8504", &msg8504},
    {"msg8505", &msg8505}, {"msg8506", &msg8506}, {"msg8507", &msg8507}, {"msg8508", &msg8508},
    {"msg8509", &msg8509}, {"msg8510", &msg8510}, {"msg8511", &msg8511}, {"msg8514", &msg8514},
    {"msg8515", &msg8515}, {"msg8516", &msg8516}, {"msg8517", &msg8517}, {"msg8518", &msg8518},
    {"msg8519", &msg8519}, {"msg8520", &msg8520}, {"msg8528", &msg8528}, {"msg8529", &msg8529},
    {"msg8530", &msg8530}, {"msg8531", &msg8531}, {"msg8532", &msg8532}, {"msg8533", &msg8533},
    {"msg8534", &msg8534}, {"msg8535", &msg8535}, {"msg8536", &msg8536}, {"msg8537", &msg8537},
    {"msg8538", &msg8538}, {"msg8539", &msg8539}, {"msg8540", &msg8540}, {"msg8543", &msg8543},
    {"msg8547", &msg8547}, {"msg8549", &msg8549}, {"msg8558", &msg8558}, {"msg8559", &msg8559},
    {"msg8560", &msg8560}, {"msg8561", &msg8561}, {"msg8562", &msg8562}, {"msg8563", &msg8563},
    {"msg8564", &msg8564}, {"msg8567", &msg8567}, {"msg8568", &msg8568}, {"msg8569", &msg8569},
    {"msg8570", &msg8570}, {"msg8571", &msg8571}, {"msg8573", &msg8573}, {"msg8580", &msg8580},
    {"msg8581", &msg8581}, {"msg8582", &msg8582}, {"msg8583", &msg8583}, {"msg8584", &msg8584},
    {"msg8585", &msg8585}, {"msg8586", &msg8586}, {"msg8587", &msg8587}, {"msg8588", &msg8588},
    {"msg8589", &msg8589}, {"msg8590", &msg8590}, {"msg8591", &msg8591}, {"msg8592", &msg8592},
    {"msg8593", &msg8593}, {"msg8594", &msg8594}, {"msg8595", &msg8595}, {"msg8596", &msg8596},
    {"msg8597", &msg8597}, {"msg8598", &msg8598}, {"msg8599", &msg8599}, {"msg8600", &msg8600},
    {"msg8601", &msg8601}, {"msg8602", &msg8602}, {"msg8603", &msg8603}, {"msg8604", &msg8604},
    {"msg8605", &msg8605}, {"msg8606", &msg8606}, {"msg8607", &msg8607}, {"msg8608", &msg8608},
    {"msg8609", &msg8609}, {"msg8610", &msg8610}, {"msg8611", &msg8611}, {"msg8612", &msg8612},
    {"msg8613", &msg8613}, {"msg8635", &msg8635}, {"msg8638", &msg8638}, {"msg8639", &msg8639},
    {"msg8657", &msg8657}, {"msg8658", &msg8658}, {"msg8659", &msg8659}, {"msg8660", &msg8660},
    {"msg8661", &msg8661}, {"msg8662", &msg8662}, {"msg8663", &msg8663}, {"msg8664", &msg8664},
    {"msg8665", &msg8665}, {"msg8666", &msg8666}, {"msg8667", &msg8667}, {"msg8668", &msg8668},
};

// Each reference names a row of the table's list, under the same name and at the same address.
void ExpectListed(std::span<const MsgRow> refs, const std::vector<MsgRow>& table)
{
    // The table's list is turned into a lookup by name, so where a row stands in the list makes no
    // difference and each reference is found without scanning the whole vector. The key is a
    // std::string, so two names match when their characters match, wherever the text is stored.
    // The value is only the pointer from the list. No Alangu object is copied, which matters
    // because the check below compares addresses.
    std::map<std::string, const Alangu*> byName;
    // The list is walked once, before any reference is looked at. With an empty list the map stays
    // empty and the first reference already fails. emplace leaves an existing entry alone, so if
    // the list held one name twice the first entry would count and the second would be ignored.
    // Comparing that kept entry with the reference then shows whether the first one has the right
    // address.
    for (const MsgRow& row : table)
        byName.emplace(row.name, row.row);
    // The check runs in one direction, from the references to the list. A row that is in the
    // table's list but not in refs is passed over without a failure. The front-end test depends on
    // this, because its array deliberately leaves out the rows that only the forms show. A loop
    // over the table instead would report those rows as errors. An empty refs would run no checks
    // at all, which is one reason the larger arrays have their sizes pinned in the tests.
    for (const MsgRow& ref : refs) {
        // The trace adds the row's name to each failure reported during this pass of the loop.
        // Without it a failed address comparison would print two pointers, and a failed Valid()
        // only the expression, with nothing to say which of several hundred rows is meant. The
        // trace object is local to the loop body, so it ends with the pass and the next row starts
        // with its own name.
        SCOPED_TRACE(ref.name);
        // The search uses find and not operator[]. On a missing name operator[] would insert a
        // null pointer and hide the difference between a row that is not listed and one listed
        // with a wrong address. find leaves the map unchanged and returns end() for a missing
        // name, which the next line tests.
        const auto found = byName.find(ref.name);
        // This check must be the fatal kind, because the next line reads found->second and reading
        // through end() is undefined behaviour. A failing ASSERT returns from ExpectListed at
        // once, so the references after the first unlisted name are not looked at in that run.
        // After adding the missing row, run the test again to see whether more are missing.
        // googletest allows ASSERT macros only in functions that return void, so ExpectListed
        // cannot be given a return value without changing this line.
        ASSERT_NE(found, byName.end()) << "not in the table's list";
        // Pointers are compared here, not texts. The list has to hold the very object that the
        // name refers to. An equal copy at another address fails, and so does a slip in the list
        // such as the name msg1005 paired with the address of msg1006: the lookup by name
        // succeeds, but the address found is that of msg1006 while ref.row is that of msg1005.
        // This check is not fatal, so the remaining rows are still tested.
        EXPECT_EQ(found->second, ref.row);
        // The row itself is asked whether it is valid, through the pointer from the reference
        // array and not the one from the list. The call therefore still tests the row that the
        // name stands for when the address comparison above has failed. There is no null check
        // before the call. The arrays in this file fill the pointer with the address of a named
        // object, and any new caller of ExpectListed has to do the same.
        EXPECT_TRUE(ref.row->Valid());
    }
}

// The test first checks that the reference array is complete by its size, then hands it to
// ExpectListed with the list of the same table. All four language headers are included together,
// so the compiler accepts a row's name whichever table it belongs to. Only the lookup at run time
// shows that a row is in the list of this table. A row moved to another table would still build
// here and then fail as not listed.
TEST(MessageReferenceTest, CommonRowsAreListed)
{
    // The size is pinned because ExpectListed looks only at the entries it is given: an entry
    // deleted from the array would otherwise shrink the test without a failure. The total is made
    // up of 98 rows with word names, msg0000 and msg0001, the numbers 1000 to 1527 without 1111,
    // 1134 and 1135, which gives 525, and the four lettered rows 1068a, 1126a, 1126b and 1263a: 98
    // + 2 + 525 + 4 = 629. When a reference is added or removed, change this number in the same
    // step.
    EXPECT_EQ(std::size(kCommonRefs), 629u);
    // This call still runs when the size check above has failed, since EXPECT does not end the
    // test, so one run can report both a wrong count and a wrong row. The array converts to a span
    // that carries its own length, so no separate count is passed that could disagree with it. The
    // list stays alive until the call returns, which is as long as ExpectListed needs it.
    ExpectListed(kCommonRefs, LanguageCommonRows());
}

// The steps are the same as for the common table, but with this table's own array and its own
// list. Keeping one test per table means that a fatal failure in one list, which ends that
// ExpectListed call early, does not keep the other tables from being checked. The test name also
// tells at once which list has to be corrected.
TEST(MessageReferenceTest, ShootingNoiseRowsAreListed)
{
    // The numbers 4000 to 4337 run without a gap, which gives 338 rows. With msgArm and
    // msgElevation and the two lettered rows 4128a and 4265a the total is 338 + 2 + 2 = 342. A
    // lettered row is a row of its own, so it adds one to the count although the highest number
    // stays the same. The u suffix keeps the comparison between unsigned values, since std::size
    // returns a std::size_t.
    EXPECT_EQ(std::size(kTeskRefs), 342u);
    // The array and the list have to be of the same table. Passing kTeskRefs with the list of
    // another table would compile, because the parameter types are the same for all tables, and
    // would stop at the first name that the other list lacks.
    ExpectListed(kTeskRefs, LanguageTeskRows());
}

// This is the smallest of the three tables whose size is pinned, and it is checked in the same two
// steps. A new row for this table needs its entry in kTeskLrRefs and a new count below. Without
// the entry the row would go untested, because nothing here compares the length of the table's
// list with the length of the array.
TEST(MessageReferenceTest, RatingLevelRowsAreListed)
{
    // The numbers 7000 to 7066 give 67 rows, and the lettered rows 7020a, 7020b and 7046a add
    // three, which makes 70. The count does not tell which rows are present: an entry replaced by
    // a second copy of another one would leave it at 70. That case is caught by the last test,
    // which refuses the same address twice.
    EXPECT_EQ(std::size(kTeskLrRefs), 70u);
    // The order of the entries in kTeskLrRefs need not follow the order of the list, since each
    // name is looked up by itself. It decides only which missing name is reported first.
    ExpectListed(kTeskLrRefs, LanguageTeskLrRows());
}

// Only a selection of this table is referenced, so a pass says nothing about the rows that are
// left out. The numbers in kGuiRefs have wide gaps for the same reason, for example from msg8010
// straight to msg8302. A library that starts to use another front-end row needs an entry for it in
// kGuiRefs, or that row stays outside the test.
TEST(MessageReferenceTest, FrontEndRowsOfTheLibrariesAreListed)
{
    // No size is checked before this call, unlike in the three tests above. An entry removed from
    // kGuiRefs therefore causes no failure here, and one can be added without changing a number.
    // What the call does check is the same as for the other tables: each listed name must be
    // found, with the same address, and its row must be valid.
    ExpectListed(kGuiRefs, LanguageGUIRows());
}

// No two names share one row: a name made an alias of another would show the wrong text.
TEST(MessageReferenceTest, EveryNameIsItsOwnRow)
{
    // The four arrays have different lengths and so different types, for example 629 entries
    // against 342, and could not be elements of one array themselves. As spans of dynamic extent
    // they share one type and can be walked by a single loop. A span only points at the entries
    // and does not copy them, which is fine here because the arrays exist for the whole run of the
    // program. A reference array for a further table must be added to this line to be covered.
    const std::span<const MsgRow> tables[] = {kCommonRefs, kTeskRefs, kTeskLrRefs, kGuiRefs};
    // One set serves all four tables, so it is declared outside the loops. Inside the outer loop
    // it would start empty for each table, and a row shared between two tables would go unnoticed.
    // It holds addresses and not texts, so two separate rows with the same wording are allowed.
    // Only two names for one object count as a clash.
    std::set<const Alangu*> rows;
    // insert returns a pair whose second part is false when the address is already in the set.
    // Suppose msg1006 were made a reference to msg1005: both addresses would be equal, the entry
    // of msg1005 would go in, and that of msg1006 would fail and be printed. The name printed is
    // the later one, and the earlier one has to be looked up. ExpectListed would not see this,
    // because a list that takes the address through the same alias agrees with the array. The
    // check is not fatal, so one run reports all such clashes.
    for (std::span<const MsgRow> refs : tables)
        for (const MsgRow& ref : refs)
            EXPECT_TRUE(rows.insert(ref.row).second) << ref.name;
}

} // namespace
