/* A library planted in the working folder under the evaluation library's
 * name: if anything loads it, its constructor leaves a file behind. */
#include <stdio.h>

__attribute__((constructor)) static void Planted(void) {
  FILE* mark = fopen("planted-library-ran", "w");
  if (mark != NULL) fclose(mark);
}
