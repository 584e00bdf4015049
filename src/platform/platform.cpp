// The platform implementations live in windows/ and linux/; the build picks one of them.
#include "platform/platform.h"
