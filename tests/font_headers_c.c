/* The test fonts' headers compiled as C: the C++ test reads their table
   through this. */
#include "test_font_headers.h"

const struct TestFontHeader *testFontHeadersInC(void);

const struct TestFontHeader *testFontHeadersInC(void)
{
    return testFontHeaders;
}
