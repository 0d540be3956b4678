// Shooting-noise messages: the texts of the weapon database, the ballistics, the project
// readers, the kernel's console driver and result outputs, the identity and syntax help of the
// shooting-noise programs and the multi-run driver. Each row holds German, French and Italian;
// read it through gLang, except the column titles, which the output files carry in German.
#pragma once

#include <string>
#include <vector>

#include "catalogues/Language.h"

// Column titles of the combined outputs, always written in German (see ColumnTitle).
extern const Alangu msgArm;
extern const Alangu msgElevation;

// Weapon database reader.
extern const Alangu msg4000;
extern const Alangu msg4001;
// Prefix: the file name is appended.
extern const Alangu msg4002;
// Prefix: the keyword found or the error text is appended.
extern const Alangu msg4003;
// Template: expected keyword, keyword before it, text found or error text, weapon ID.
extern const Alangu msg4004;
// Template: weapon ID.
extern const Alangu msg4005;
// Template: keyword of the row, weapon ID.
extern const Alangu msg4006;
// Template: weapon ID.
extern const Alangu msg4007;

// One source-receiver pair of the weapon source: moved receiver, ray and section captions,
// result stages.
extern const Alangu msg4008;
extern const Alangu msg4009;
extern const Alangu msg4010;
extern const Alangu msg4011;
extern const Alangu msg4012;
extern const Alangu msg4013;
extern const Alangu msg4014;
extern const Alangu msg4015;
extern const Alangu msg4016;

// Ballistics library binding. msg4017-msg4019 form the box written when the library is missing
// (139, 150 and 140 characters wide in German, French and Italian).
extern const Alangu msg4017;
extern const Alangu msg4018;
extern const Alangu msg4019;
// Prefix: the library file name is appended.
extern const Alangu msg4020;
extern const Alangu msg4021;

// Kernel console driver: aborts, boxes (msg4024-msg4029: 58, 58 and 66 characters; msg4052-msg4053:
// 34, 39 and 43; msg4067-msg4074: 57), loading captions, warning-counter labels (35 characters).
extern const Alangu msg4022;
extern const Alangu msg4023;
extern const Alangu msg4024;
extern const Alangu msg4025;
extern const Alangu msg4026;
extern const Alangu msg4027;
extern const Alangu msg4028;
extern const Alangu msg4029;
extern const Alangu msg4030;
extern const Alangu msg4031;
extern const Alangu msg4032;
extern const Alangu msg4033;
extern const Alangu msg4034;
// Template: the distance in m (float).
extern const Alangu msg4035;
// Template: the distance in m (float).
extern const Alangu msg4036;
// Template: the edge distance in m (integer).
extern const Alangu msg4037;
extern const Alangu msg4038;
extern const Alangu msg4039;
extern const Alangu msg4040;
extern const Alangu msg4041;
extern const Alangu msg4042;
extern const Alangu msg4043;
// Template: the expected size in bytes (64-bit integer), the file name.
extern const Alangu msg4044;
extern const Alangu msg4045;
extern const Alangu msg4046;
extern const Alangu msg4047;
extern const Alangu msg4048;
extern const Alangu msg4049;
extern const Alangu msg4050;
extern const Alangu msg4051;
extern const Alangu msg4052;
extern const Alangu msg4053;
extern const Alangu msg4054;
extern const Alangu msg4055;
extern const Alangu msg4056;
extern const Alangu msg4057;
extern const Alangu msg4058;
extern const Alangu msg4059;
extern const Alangu msg4060;
extern const Alangu msg4061;
// Template: the expected and the actual number of bands (2 integers).
extern const Alangu msg4062;
// Template: the expected and the actual first frequency in Hz (2 floats).
extern const Alangu msg4063;
extern const Alangu msg4064;
extern const Alangu msg4065;
extern const Alangu msg4066;
extern const Alangu msg4067;
extern const Alangu msg4068;
extern const Alangu msg4069;
extern const Alangu msg4070;
extern const Alangu msg4071;
extern const Alangu msg4072;
extern const Alangu msg4073;
extern const Alangu msg4074;

// Run file names.
extern const Alangu msg4075;
extern const Alangu msg4076;
// Template: the field name found, the name expected, the project file (3 strings).
extern const Alangu msg4077;
extern const Alangu msg4078;

// Ballistic enrichment of the sources.
// Template: weapon name.
extern const Alangu msg4079;
// Template: source name.
extern const Alangu msg4080;
// Template: number of raises, step in m, source name.
extern const Alangu msg4081;
// Template: number of raises, muzzle velocity in m/s, source name.
extern const Alangu msg4082;
// Template: number of the raise, step in m, source name.
extern const Alangu msg4083;
// Template: weapon name.
extern const Alangu msg4084;
// Template: weapon name.
extern const Alangu msg4085;
// Template: weapon name.
extern const Alangu msg4086;
// Template: text of the ballistics library, source name.
extern const Alangu msg4087;
// Template: source name, text of the ballistics library.
extern const Alangu msg4088;
// Template: distance to the target in m, source name.
extern const Alangu msg4089;
// Prefix: the source name is appended.
extern const Alangu msg4090;
// Prefix: the source name is appended.
extern const Alangu msg4091;
// Prefix: the source name is appended.
extern const Alangu msg4092;
// Prefix: the source name is appended.
extern const Alangu msg4093;
// Prefix: the source name is appended.
extern const Alangu msg4094;
// Prefix: the source name is appended.
extern const Alangu msg4095;
extern const Alangu msg4096;
extern const Alangu msg4097;
extern const Alangu msg4098;
extern const Alangu msg4099;
extern const Alangu msg4100;

// Reading one group of the project file.
// Template: group marker, "¨N¨", field found, file name.
extern const Alangu msg4101;
// Template: number of a refused count line, the line; after an error text that names the file.
extern const Alangu msg4101a;
extern const Alangu msg4101b;
// Template: the line's number, the line, the group key (after an error text that names the file).
extern const Alangu msg4101c;
extern const Alangu msg4101d;
// Template: the line's number, the line.
extern const Alangu msg4101e;
extern const Alangu msg4101f;
// Template: the line's number, the element's line, the field's key.
extern const Alangu msg4101g;
// Template: the line's number (1).
extern const Alangu msg4101h;
// Template: the line's number, the line, the code of the control character.
extern const Alangu msg4101i;
// Template: the line's number, the line.
extern const Alangu msg4101j;
// Template: the line's number, the line, the number of the line that holds the field first.
extern const Alangu msg4101k;
// Template: the line's number, the group key, the number of its first group line.
extern const Alangu msg4101l;
// Template: the line's number, the line, the number of the first start line.
extern const Alangu msg4101m;
// Template: the line's number, the line (a file cut short).
extern const Alangu msg4101n;
// Template: the line's number, the line, the points announced, the point lines that follow.
extern const Alangu msg4101o;
// Template: the line's number, the field line (a field without its value).
extern const Alangu msg4101p;
extern const Alangu msg4101q;
extern const Alangu msg4101r;
extern const Alangu msg4101s;
extern const Alangu msg4101t;
extern const Alangu msg4101u;
extern const Alangu msg4101v;
extern const Alangu msg4101w;
extern const Alangu msg4101x;
// Template: line number, line, value number, field key (a value a run needs is not given).
extern const Alangu msg4101y;
// Template: line number, line, field key, values read, value number, the value (a value
// after those the field holds).
extern const Alangu msg4101z;
// Template: line number, line, value number, field key, the value, lowest, highest.
extern const Alangu msg4101za;
// Template as msg4101za, for a value that must be a whole number.
extern const Alangu msg4101zb;
// Template: line number, count line, group key, its elements, msg4101zd or msg4101ze.
extern const Alangu msg4101zc;
extern const Alangu msg4101zd;
extern const Alangu msg4101ze;
// Template: line number, line, what the reading of the element found wrong there (a value
// only the calculation's tables judge: a weapon, a surface type).
extern const Alangu msg4101zf;
// Template as msg4101z, for a field that holds more than one value.
extern const Alangu msg4101zg;
// Template: group marker, file name.
extern const Alangu msg4102;
// Template: group marker (right-aligned in 20 columns), file name.
extern const Alangu msg4103;
// Prefix: the file name is appended.
extern const Alangu msg4104;
// Template: group marker, field name found, definition name, file name.
extern const Alangu msg4105;
// Template: group marker, definition name, field found, file name.
extern const Alangu msg4106;
// Template: element key, group marker.
extern const Alangu msg4107;

// Time response: maximum-level evaluation and the time-response files.
// Template: the row, the last row, the debug-mark counter (integer, integer, 64-bit integer).
extern const Alangu msg4108;
// Template: the length expected, the actual length, the debug-mark counter (integer, integer,
// 64-bit integer).
extern const Alangu msg4109;
// Template: the row, the last row, the debug-mark counter (integer, integer, 64-bit integer).
extern const Alangu msg4110;
// Template: the row, the debug-mark counter (integer, 64-bit integer).
extern const Alangu msg4111;
// Template: the length expected, the row length, the debug-mark counter (integer, integer, 64-bit
// integer).
extern const Alangu msg4112;
extern const Alangu msg4113;
extern const Alangu msg4114;
extern const Alangu msg4115;
extern const Alangu msg4116;
extern const Alangu msg4117;
extern const Alangu msg4118;
extern const Alangu msg4119;
extern const Alangu msg4120;
extern const Alangu msg4121;
extern const Alangu msg4122;

// Run-kind words.
extern const Alangu msg4123;
extern const Alangu msg4124;
extern const Alangu msg4125;

// Bang types.
extern const Alangu msg4126;
extern const Alangu msg4127;
extern const Alangu msg4128;
extern const Alangu msg4128a;

// Captions of the detail outputs (18 characters; the Italian msg4129, 22), memory check,
// debug mode.
extern const Alangu msg4129;
extern const Alangu msg4130;
extern const Alangu msg4131;
extern const Alangu msg4132;
extern const Alangu msg4133;
extern const Alangu msg4134;
extern const Alangu msg4135;
extern const Alangu msg4136;
extern const Alangu msg4137;
// Prefixes of the one line a program ends with when memory runs out (a) or a worker thread
// cannot be started (b); what the program was doing is appended.
extern const Alangu msg4137a;
extern const Alangu msg4137b;
extern const Alangu msg4138;

// Reflections.
// Template: the transition frequency in Hz (float); msg4140 continues the line.
extern const Alangu msg4139;
// Template: the two frequencies in Hz (2 integers).
extern const Alangu msg4140;
// Template: the point index (integer).
extern const Alangu msg4141;
extern const Alangu msg4142;
extern const Alangu msg4143;
// Template: receiver name, source name, bang-kind caption (3 strings).
extern const Alangu msg4144;
// Template: source name, position text, surface-midpoint text, two distances in m (3 strings, 2
// floats).
extern const Alangu msg4145;
// Template: source name, bang-point text, surface-midpoint text, two distances in m (3 strings, 2
// floats).
extern const Alangu msg4146;
// Template: source name.
extern const Alangu msg4147;
// Template: source name, event-position text, surface-midpoint text, two distances in m (3 strings,
// 2 floats).
extern const Alangu msg4148;
// Template: receiver name, coordinate text (2 strings).
extern const Alangu msg4149;

// Shooting-noise project inputs: weapons and sources, receivers, obstacles, forest and rock,
// meteo situations, noise map, screens, shooting houses.
// Template: number of weapons.
extern const Alangu msg4150;
// Prefix: followed by the weapon-database file name.
extern const Alangu msg4151;
// Prefix: followed by the project file name.
extern const Alangu msg4152;
// Prefix: followed by the source name.
extern const Alangu msg4153;
// Template: weapon name, source name.
extern const Alangu msg4154;
// Template: source name.
extern const Alangu msg4155;
// Template: weapon ID, source name.
extern const Alangu msg4156;
// Template: weapon ID, source name.
extern const Alangu msg4157;
// Template: weapon ID, source name.
extern const Alangu msg4158;
// Prefix: followed by the project file name.
extern const Alangu msg4159;
extern const Alangu msg4160;
// Template: receiver name.
extern const Alangu msg4161;
// Prefix: followed by the receiver name (through WarnOutOfMap_SR).
extern const Alangu msg4162;
// Prefix: followed by the project file name.
extern const Alangu msg4163;
// Prefix: followed by the element name.
extern const Alangu msg4164;
// Prefix: followed by the element name.
extern const Alangu msg4165;
// Prefix: followed by the element name.
extern const Alangu msg4166;
// Template: ground-type name.
extern const Alangu msg4167;
// Prefix: followed by the project file name.
extern const Alangu msg4168;
// Prefix: followed by the element name.
extern const Alangu msg4169;
// Prefix: followed by the element name.
extern const Alangu msg4170;
// Prefix: followed by the project file name.
extern const Alangu msg4171;
// Prefix: followed by the element name.
extern const Alangu msg4172;
// Prefix: followed by the element name.
extern const Alangu msg4173;
// Prefix: followed by the project file name.
extern const Alangu msg4174;
// Prefix: followed by the situation name.
extern const Alangu msg4175;
// Template: assumed direction (0), situation name.
extern const Alangu msg4176;
// Prefix: followed by the situation name.
extern const Alangu msg4177;
// Prefix: followed by the situation name.
extern const Alangu msg4178;
// Prefix: followed by the situation name.
extern const Alangu msg4179;
// Prefix: followed by the situation name.
extern const Alangu msg4180;
// Template: point index (from 0), group name, element name.
extern const Alangu msg4181;
extern const Alangu msg4182;
extern const Alangu msg4183;
extern const Alangu msg4184;
extern const Alangu msg4185;
extern const Alangu msg4186;
extern const Alangu msg4187;
// Prefix: followed by the project file name.
extern const Alangu msg4188;
// Template: number of elements, project file name.
extern const Alangu msg4189;
// Prefix: followed by the project file name.
extern const Alangu msg4190;
// Prefix: followed by the project file name.
extern const Alangu msg4191;
// Prefix: followed by the element name.
extern const Alangu msg4192;
// Prefix: followed by the element name.
extern const Alangu msg4193;
extern const Alangu msg4194;
extern const Alangu msg4195;
// Template: spacing in cm, cell size in cm.
extern const Alangu msg4196;
// Prefix: followed by the coordinate text.
extern const Alangu msg4197;
// Prefix: followed by the project file name.
extern const Alangu msg4198;
// Prefix: followed by the project file name.
extern const Alangu msg4199;
// Prefix: followed by the element name.
extern const Alangu msg4200;
// Prefix: followed by the element name.
extern const Alangu msg4201;
// Prefix: followed by the element name.
extern const Alangu msg4202;
extern const Alangu msg4203;
// Prefix: followed by the house name.
extern const Alangu msg4204;
// Prefix: followed by the house name.
extern const Alangu msg4205;
// Prefix: followed by the house name.
extern const Alangu msg4206;
// Prefix: followed by the house name.
extern const Alangu msg4207;
// Prefix: followed by the house name.
extern const Alangu msg4208;
// Prefix: followed by the house name.
extern const Alangu msg4209;
// Prefix: followed by the house name.
extern const Alangu msg4210;
// Prefix: followed by the house name.
extern const Alangu msg4211;
// Prefix: followed by the house name.
extern const Alangu msg4212;
// Template: FirstX, house name.
extern const Alangu msg4213;
// Template: FirstH, eaves height, house name.
extern const Alangu msg4214;
// Prefix: followed by the house name.
extern const Alangu msg4215;
// Template: source name, house name, distance (0.1).
extern const Alangu msg4216;
// Prefix: followed by the house name.
extern const Alangu msg4217;
// Prefix: followed by the house name.
extern const Alangu msg4218;
// Prefix: followed by the project file name.
extern const Alangu msg4219;
// Template: house name, the field whose value puts the point there (with its markers), the
// value as written, the point's x and y in the frame the house's base line is written in.
extern const Alangu msg4219a;

// Combined result outputs.
extern const Alangu msg4220;
extern const Alangu msg4221;
extern const Alangu msg4222;
extern const Alangu msg4223;
extern const Alangu msg4224;
extern const Alangu msg4225;
extern const Alangu msg4226;
extern const Alangu msg4227;
extern const Alangu msg4228;
extern const Alangu msg4229;
extern const Alangu msg4230;
extern const Alangu msg4231;
extern const Alangu msg4232;
extern const Alangu msg4233;
extern const Alangu msg4234;
extern const Alangu msg4235;
// Template: the count, right-aligned in 10 columns.
extern const Alangu msg4236;
// Template: the count, right-aligned in 10 columns.
extern const Alangu msg4237;
// Template: the count, right-aligned in 10 columns.
extern const Alangu msg4238;
// Template: the count (64-bit), right-aligned in 10 columns.
extern const Alangu msg4239;
extern const Alangu msg4240;
extern const Alangu msg4241;
extern const Alangu msg4242;
extern const Alangu msg4243;
extern const Alangu msg4244;
extern const Alangu msg4245;
// Template: the cell index (integer).
extern const Alangu msg4246;
extern const Alangu msg4247;
extern const Alangu msg4248;
extern const Alangu msg4249;
extern const Alangu msg4250;

// Identity, syntax help and program-info block of the shooting-noise programs. Labels are 35
// characters long, msg4256-msg4257 43; the syntax lines put "=" in column 33 and their
// explanations in column 44; msg4252-msg4255 are 53 characters wide.
extern const Alangu msg4251;
extern const Alangu msg4252;
extern const Alangu msg4253;
extern const Alangu msg4254;
extern const Alangu msg4255;
extern const Alangu msg4256;
extern const Alangu msg4257;
extern const Alangu msg4258;
extern const Alangu msg4259;
extern const Alangu msg4260;
extern const Alangu msg4261;
extern const Alangu msg4262;
extern const Alangu msg4263;
extern const Alangu msg4264;
extern const Alangu msg4265;
extern const Alangu msg4265a;
extern const Alangu msg4266;
extern const Alangu msg4267;
extern const Alangu msg4268;
extern const Alangu msg4269;
extern const Alangu msg4270;
extern const Alangu msg4271;
extern const Alangu msg4272;
extern const Alangu msg4273;
extern const Alangu msg4274;
extern const Alangu msg4275;
extern const Alangu msg4276;
extern const Alangu msg4277;
extern const Alangu msg4278;
extern const Alangu msg4279;
extern const Alangu msg4280;
extern const Alangu msg4281;
extern const Alangu msg4282;
extern const Alangu msg4283;
extern const Alangu msg4284;
extern const Alangu msg4285;
extern const Alangu msg4286;
extern const Alangu msg4287;
extern const Alangu msg4288;
extern const Alangu msg4289;
extern const Alangu msg4290;
extern const Alangu msg4291;
extern const Alangu msg4292;
extern const Alangu msg4293;
extern const Alangu msg4294;
extern const Alangu msg4295;

// Screens, coordinate frames LV03/LV95, the height grid, shooting houses.
extern const Alangu msg4296;
// Template: number of converted points.
extern const Alangu msg4297;
// Template: number of converted points.
extern const Alangu msg4298;
// Template: number of converted points.
extern const Alangu msg4299;
// Template: number of converted points.
extern const Alangu msg4300;
// Template: number of converted points.
extern const Alangu msg4301;
// Template: number of converted points.
extern const Alangu msg4302;
// Template: the cell size in m (float).
extern const Alangu msg4303;
extern const Alangu msg4304;

// Weapon dialog of the front end.
extern const Alangu msg4305;

// Multi-run driver.
extern const Alangu msg4306;
extern const Alangu msg4307;
extern const Alangu msg4308;
extern const Alangu msg4309;
// A second multi-run driver on a project whose task tree a live run uses; + the folder.
extern const Alangu msg4309a;
// A calculation (kernel or multi-run driver) whose output folder a running calculation of
// any user holds (of this project, or of another that shares the folder); + the folder.
extern const Alangu msg4309b;
// The output folder's lock cannot be taken (a file system without locks, as a network
// folder without a lock service); the run goes on. + the folder, or the lock file where
// that cannot be made or opened.
extern const Alangu msg4309c;
// The task tree "TempTasks" of the project is a symbolic link: the driver neither clears it
// nor works in it. + the folder.
extern const Alangu msg4309d;
// The task tree "TempTasks" of the project, or a folder in it, is not the running user's
// alone (another user owns it, or others may write it): the driver neither clears it nor
// works in it, and tells how to go on. Template: the folder, the owner's user name.
extern const Alangu msg4309e;
extern const Alangu msg4309f;
// The task tree "TempTasks" of the project lies on a file system that lets every user write
// every file and keeps no access it is given (a share that shows one mode for all, open to
// everyone): the driver neither prepares nor uses the tasks there. Template: the folder.
extern const Alangu msg4309g;
// After msg4309a or msg4309b and the folder, when the lock that holds the folder is another
// user's (their run holds it, or the lock file is theirs alone). Template: the user's name,
// the lock file.
extern const Alangu msg4309h;
extern const Alangu msg4310;
// Template: the number of tasks (integer).
extern const Alangu msg4311;
// Template: tasks done, tasks (2 integers).
extern const Alangu msg4312;
// Template: tasks, tasks done (2 integers).
extern const Alangu msg4313;
// Template: tasks, tasks aborted (2 integers).
extern const Alangu msg4314;
extern const Alangu msg4315;
extern const Alangu msg4316;
extern const Alangu msg4317;
extern const Alangu msg4318;
extern const Alangu msg4319;
extern const Alangu msg4320;
extern const Alangu msg4321;
extern const Alangu msg4322;
extern const Alangu msg4323;
extern const Alangu msg4324;
extern const Alangu msg4325;
extern const Alangu msg4326;
extern const Alangu msg4327;
extern const Alangu msg4328;
extern const Alangu msg4329;
extern const Alangu msg4330;
extern const Alangu msg4331;

// Late input checks: muzzle below ground, thread count, ground-cover origin, ballistic path.
// Template: height z, source name.
extern const Alangu msg4332;
extern const Alangu msg4333;
extern const Alangu msg4334;
// Template: distance in m, source name.
extern const Alangu msg4335;
// Template: source name.
extern const Alangu msg4336;
// Weapon database reader. Template: weapon ID.
extern const Alangu msg4337;
// Combination: an arrival after the end of the time response. Template: receiver, weapon ID,
// arrival time in s (float), the parameter key that lengthens the time response.
extern const Alangu msg4338;

// Every row of the table in table order: msgArm, msgElevation, msg4000-msg4128, msg4128a,
// msg4129-msg4265, msg4265a, msg4266-msg4309, msg4309a-msg4309e, msg4310-msg4338 (348
// rows). Holds addresses only, so other units may call it during their static initialisation.
const std::vector<MsgRow>& LanguageTeskRows();

// Developer dump of the table into "MessagesTesk.txt" in the current folder (see WriteMessageDump);
// ends the program with exit code 0 once the file is written. Returns, having written
// nothing, when the file cannot be created.
void TestOutputAllMessagesTesk();

// The ten column titles that the kernel's combined outputs and the multi-run driver's merged
// outputs write in German whatever gLang says, because the readers of those files look for the
// German words: msgArm, msgElevation, msg4225-msg4229, msg4244, msg4247, msg4248.
const std::vector<const Alangu*>& LanguageTeskGermanColumnTitles();

// True when `row` is one of the column titles above.
bool IsGermanColumnTitle(const Alangu& row);

// The text under which a column title is written: its German text, whatever gLang says.
inline const std::string& ColumnTitle(const Alangu& row) { return row[0]; }
