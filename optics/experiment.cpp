#include "optics/experiment.h"
