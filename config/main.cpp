/*
 * Starts the configuration program through ConfigMain and returns its result.
 */
#include "ql3cfg_main.h"

int main(int argc, char** argv) { return ql3::ConfigMain(argc, argv); }
