/*
 * Hands the command line to SelectorMain and exits with whatever status it returns.
 */
#include "ql3_main.h"

int main(int argc, char** argv) { return ql3::SelectorMain(argc, argv); }
