/*
 * Hands the command line to `programMain` and returns its result as the exit code.
 */
#include "app/ProgramMain.h"

int main(int argc, char** argv) { return mivo::app::programMain(argc, argv); }
