// Everything the core's symbol check must refuse, in one small library.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <thread>

long probeClock() { return static_cast<long>(time(nullptr)); }
const char* probeEnvironment() { return getenv("HOME"); }
int probeRandom() { return rand(); }
long probeSteadyClock() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
void probeThread() { std::thread([] {}).join(); }
void probeStream() { std::cout << "x"; }
bool probeFile() { return std::ifstream("x").good(); }
