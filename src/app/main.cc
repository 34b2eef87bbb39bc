#include "app/application.h"

int main(int argc, char** argv) { return quirandelle::RunApplication(argc, argv); }
