// Program entry of GUIquarvel.
#include "gui/main/WinMain.h"

int main(int argc, char** argv)
{
    return WinMain(argc, argv);
}
