#include "window/openlink.h"
