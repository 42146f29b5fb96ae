[playlist]
File2=b.mkv
File1=a.mp4
File3=list.m3u8
NumberOfEntries=3
