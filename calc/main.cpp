// orvalen-calc: the calculator's matrix commands for scripts and pipelines.

#include "commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return orvalen::calc::runCalc(arguments, std::cin, std::cout, std::cerr);
}
