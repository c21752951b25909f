// Prints the table of keys as the manual page's KEYS lists it, an entry a line:
// the window's name and the keys, such as "Both windows: Ctrl+O".
#include "app/key_table.h"

#include <iostream>

int main()
{
    for (const KeyEntry& entry : keyTable())
        std::cout << keyWindowName(entry.window) << ": " << entry.keys << '\n';
}
