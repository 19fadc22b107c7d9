// The methods the page offers, by the module's run option "method", with
// every text the page shows for one. The page names a method only through
// this file.
'use strict';

var GyrocapMethods = {
  // The method a page (and an address without method=) evaluates by.
  defaultMethod: 'fhwa',
  // Both methods side by side: the run option, the choice's text, the two
  // methods in the order `gyrocap compare` gives them, and the title of the
  // row of their differences.
  compare: 'compare',
  compareChoice: 'Both side by side',
  compared: ['fhwa', 'hcm7'],
  differenceTitle: 'HCM−FHWA',
  byKey: {
    fhwa: {
      choice: 'FHWA roundabout method',
      title: 'FHWA',
      fullResults: 'FHWA results in full',
      roundaboutCaption: 'The roundabout, each entry with its flows, v/c and level of service',
    },
    hcm7: {
      choice: 'HCM 7th edition, lane by lane',
      title: 'HCM 7',
      fullResults: 'HCM 7 results in full, lane by lane',
      roundaboutCaption: 'The roundabout, each entry with its lanes, flows, v/c and level of service',
    },
  },
};
