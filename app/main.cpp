#include <cstdio>
int main() { std::puts("vantor: the window is not built yet"); return 0; }
