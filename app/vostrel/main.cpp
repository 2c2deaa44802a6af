#include <cstdio>

int main() {
    std::puts("The window of this program is not built yet.");
    return 0;
}
