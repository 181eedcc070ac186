#include "optics/readouts.h"
