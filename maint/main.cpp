/*
 * Hands the command line to ql3::MaintMain and returns the exit status it gives.
 */
#include "ql3maint_main.h"

int main(int argc, char** argv) { return ql3::MaintMain(argc, argv); }
