#include "window/logo.h"
