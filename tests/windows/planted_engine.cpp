// A library that poses as the engine (same file name, quorvi.dll) but says so: the tests plant it
// in the working folder and then prove that it is not the library that was loaded.
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {

__declspec(dllexport) std::int32_t QuorviPlantedMarker()
{
    return 0x51AB7ED;
}

__declspec(dllexport) char *QuorviGetConnectionState()
{
    char *text = static_cast<char *>(std::malloc(8));
    if (text)
        std::memcpy(text, "planted", 8);
    return text;
}

__declspec(dllexport) void QuorviFreeString(char *text)
{
    std::free(text);
}
}
